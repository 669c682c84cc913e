#pragma once
// Base of the vehicle record pages (alarm and passing records): conditions, a count query and
// its pages in a table with the plate pictures, the detail pane of a clicked row, and the
// export of every match. The pages differ in the record type, the cause condition and column,
// and their detail pane.
#include <list>
#include "CServiceManager.h"
#include "face_recordpager.h"
#include "wait_taskwidget.h"

class CustomEdit;
class CustomIconBtn;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class VehicleRecordDetail;

class VehicleRecordQuery : public WaitTaskWidget, protected FaceRecordPager
{
    Q_OBJECT
public:
    ~VehicleRecordQuery() override;

    // Conditions back to today and "All", no records, paging as new, the detail hidden and
    // emptied; nothing is queried.
    void ResetForm();

    struct Widgets
    {
        QDateTimeEdit* oStartTimeEdit = nullptr;
        QDateTimeEdit* oEndTimeEdit = nullptr;
        QPushButton* btnToday = nullptr;
        QPushButton* btnLast7Days = nullptr;
        QPushButton* btnLast1Month = nullptr;
        QLineEdit* oNameEdit = nullptr;
        QComboBox* oplateBox = nullptr;
        QLineEdit* oPlatelineEdit = nullptr;
        QComboBox* oVehicleTypeBox = nullptr;
        QComboBox* oPlateCorBox = nullptr;
        QComboBox* oVehicleCorBox = nullptr;
        QComboBox* oConReasonBox = nullptr;   // alarm records only
        QPushButton* queryBtn = nullptr;
        QPushButton* resetBtn = nullptr;
        CustomIconBtn* exportBtn = nullptr;
        QTableWidget* tableWidget = nullptr;
        QFrame* downframe = nullptr;
        QLabel* labelTotal = nullptr;
        QComboBox* perPageNumberCombo = nullptr;
        QPushButton* homeBtn = nullptr;
        QPushButton* prevBtn = nullptr;
        QPushButton* nextBtn = nullptr;
        QPushButton* lastBtn = nullptr;
        CustomEdit* pageEdit = nullptr;
        QLabel* totalNumberLable = nullptr;
        QFrame* frame = nullptr;
        QPushButton* btnShow = nullptr;
        QFrame* frameDetail = nullptr;
        VehicleRecordDetail* oDetailForm = nullptr;
    };
    const Widgets& widgets() const { return *ui; }

protected:
    // `context` translates the page's texts; `detail` becomes the detail pane.
    VehicleRecordQuery(QWidget* parent, tagVehicleRecordType type, const char* context, VehicleRecordDetail* detail);
    // After the page's slots are connected by name: style names, conditions, paging and the
    // explicit connections.
    void FinishSetup();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnTaskResult(int result, TaskThread* thread) override;

    // What the page's slots do.
    void ShowCellRecord(int row);
    void CheckQuickButton(QPushButton* chosen);
    void ToggleDetail();
    void PageEdited();
    void PerPageChanged();
    void FirstPage();
    void PrevPage();
    void NextPage();
    void LastPage();
    void QueryRecords();
    void ResetAndQuery();
    void ExportRecords();

private:
    void BuildForm();
    void InitConditionBoxes();
    void InitProvinceBox();
    void ResetConditions();
    void BuildQueryCond(CAlarmQueryCond& cond) const;
    void LoadPage();
    void FillTable();
    void FillRow(int row, const CVehicleRecordLogInfo& record);
    void SetDetailShown(bool shown);

    Widgets* ui = nullptr;
    const tagVehicleRecordType m_type;
    const char* const m_context;
    std::list<CVehicleRecordLogInfo> recordList;
};
