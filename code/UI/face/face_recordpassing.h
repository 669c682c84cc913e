#pragma once
// Pass-through face records: every face snapshot of a period and source, paged as picture
// tiles, with the details of one record and the export of every match.
#include <QList>
#include "CServiceManager.h"
#include "face_recordpager.h"
#include "wait_taskwidget.h"

class CustomDateTimeEdit;
class CustomEdit;
class CustomIconBtn;
class FaceRecordPassingDetial;
class PicTableWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FaceRecordPassing : public WaitTaskWidget, protected FaceRecordPager
{
    Q_OBJECT
public:
    explicit FaceRecordPassing(QWidget* parent = nullptr);
    ~FaceRecordPassing() override;

    // Filters back to today, no records, the detail hidden; nothing is queried.
    void ResetPage();

public slots:
    void OnCellClicked(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnTaskResult(int result, TaskThread* thread) override;

private slots:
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
    void BuildQueryCond(CAlarmQueryCond& cond) const;
    void QueryRecords();
    // False (after the failure notice) when the fetch failed; the page is then unchanged.
    bool LoadPage();
    // Runs a paging step's load; a failed load puts the page box back.
    void LoadAfterStep(const QString& previousPage);
    void ShowRecords();
    void ResetFilters();
    void CheckQuickButton(QPushButton* chosen);

    QList<CFaceAlarmLogInfo> recordList;
    qint64 selectedId = -1;

    CustomDateTimeEdit* oStartTimeEdit = nullptr;
    CustomDateTimeEdit* oEndTimeEdit = nullptr;
    QPushButton* btnToday = nullptr;
    QPushButton* btnLast7Days = nullptr;
    QPushButton* btnLast1Month = nullptr;
    QLineEdit* oAlarmSrcEdit = nullptr;
    QPushButton* queryBtn = nullptr;
    QPushButton* resetBtn = nullptr;
    CustomIconBtn* exportBtn = nullptr;
    PicTableWidget* tableWidget = nullptr;
    QFrame* downframe = nullptr;
    QLabel* labelTotal = nullptr;
    QComboBox* perPageNumberCombo = nullptr;
    QPushButton* homeBtn = nullptr;
    QPushButton* prevBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* lastBtn = nullptr;
    CustomEdit* pageEdit = nullptr;
    QLabel* totalNumberLable = nullptr;
    QFrame* frameDetail = nullptr;
    FaceRecordPassingDetial* oDetailForm = nullptr;
};
