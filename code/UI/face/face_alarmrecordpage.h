#pragma once
// Common part of the blacklist and whitelist alarm record pages: the time filter with its quick
// ranges, the alarm-source filter, Search and Reset, the picture table with its paging bar, the
// detail frame beside it and the export of every match. Each page adds its own filters, tiles,
// details and export.
#include <QList>
#include "CServiceManager.h"
#include "face_recordpager.h"
#include "wait_taskwidget.h"

class CustomDateTimeEdit;
class CustomEdit;
class CustomIconBtn;
class FaceShowPictrueWdt;
class PicTableWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class FaceAlarmRecordPage : public WaitTaskWidget, protected FaceRecordPager
{
    Q_OBJECT
public:
    ~FaceAlarmRecordPage() override;

    // Filters back to their opening state, no records, the detail hidden; nothing is queried.
    void ResetPage();
    // The condition of the current filters (page size from the box, first index 0).
    void BuildQueryCond(CAlarmQueryCond& cond) const;

public slots:
    void OnCellClicked(qint64 id);

protected:
    FaceAlarmRecordPage(QWidget* parent, const char* alarmType, int columns);
    // After the page has placed its filters and detail form: paging, signals, slots by name.
    void FinishConstruction();

    // The page's filter items between the time pair and the alarm-type item.
    virtual void AppendFilterItems(CAlarmQueryCond& cond) const = 0;
    virtual FaceShowPictrueWdt* MakeTile(const CFaceAlarmLogInfo& record) = 0;
    virtual void ShowDetail(const CFaceAlarmLogInfo& record) = 0;
    virtual TaskThread* NewExport(const QString& path, int count) const = 0;
    virtual bool IsExport(TaskThread* thread) const = 0;
    virtual QString ExportCaption() const = 0;
    virtual QString ExportName() const = 0;
    virtual QString ExportFilter() const = 0;
    virtual void ResetFilters();

    void OnTaskResult(int result, TaskThread* thread) override;

    void QueryRecords();
    // False (after the failure notice) when the fetch failed; the page is then unchanged.
    bool LoadPage();
    void ShowRecords();
    // The alarm-source item when its box is checked and its edit holds text.
    void AppendSourceItem(CAlarmQueryCond& cond) const;
    static void AddItem(CAlarmQueryCond& cond, int key, int op, const std::string& value);
    // A tile sized to hold its pictures and texts.
    static void FitTile(FaceShowPictrueWdt* tile);

    QList<CFaceAlarmLogInfo> recordList;

    QGridLayout* filterGrid = nullptr;
    QHBoxLayout* searchRow = nullptr;
    QVBoxLayout* detailLayout = nullptr;
    QCheckBox* oTimeChk = nullptr;
    CustomDateTimeEdit* oStartTimeEdit = nullptr;
    QLabel* oEndTimelabel = nullptr;
    CustomDateTimeEdit* oEndTimeEdit = nullptr;
    QPushButton* btnToday = nullptr;
    QPushButton* btnLast7Days = nullptr;
    QPushButton* btnLast1Month = nullptr;
    QCheckBox* oAlarmSrcChk = nullptr;
    QLineEdit* oAlarmSrcEdit = nullptr;
    QPushButton* queryBtn = nullptr;
    QPushButton* resetBtn = nullptr;
    CustomIconBtn* exportBtn = nullptr;
    PicTableWidget* tableWidget = nullptr;
    QFrame* downframe = nullptr;
    QComboBox* perPageNumberCombo = nullptr;
    QPushButton* homeBtn = nullptr;
    QPushButton* prevBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* lastBtn = nullptr;
    CustomEdit* pageEdit = nullptr;
    QLabel* totalNumberLable = nullptr;
    QFrame* frameDetail = nullptr;

private slots:
    void setTimeEnabled_slot();
    void setDevNameEnabled_slot();
    void on_btnToday_clicked();
    void on_btnLast7Days_clicked();
    void on_btnLast1Month_clicked();
    void setCurrentPage();
    void OnPerPageChanged(int index);
    void on_homeBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_queryBtn_clicked();
    void on_resetBtn_clicked();
    void on_exportBtn_clicked();

private:
    void BuildForm();
    // Runs a paging step's load; a failed load puts the page box back.
    void LoadAfterStep(const QString& previousPage);

    const char* m_alarmType;
    int m_columns;
};
