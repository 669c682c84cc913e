#pragma once
// "History" tab of the alarm records page: searches the stored alarms by time, source, type
// or group, status, acknowledging user and levels, pages through the result and acknowledges
// or shows the checked records.
#include "svc_rec_alarm.h"
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>
#include <list>

class ALarmHistoryModelEx;
class AlarmHistoryDelegate;
class AlarmLevelCheck;
class CustomCheck;
class ProgressBarDialog;
class QFile;
class QTimer;
class RequestExport;

namespace Ui {
class AlarmRecordHistory;
}

class AlarmRecordHistory : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordHistory(QWidget* parent = nullptr);
    ~AlarmRecordHistory() override;

    // After login: filters reset, the page emptied, "Acknowledge" as permission 31 allows.
    void Reset();
    void QueryHistory(bool resetPage);
    // Fills a query from the filters (count records from the first).
    void BuildQueryCond(int count, CAlarmQueryCond& cond);
    void ResetFilters();
    void InitCtrl();

    const Ui::AlarmRecordHistory* Form() const { return ui; }
    ALarmHistoryModelEx* Model() const { return m_pModel; }
    const QList<CAlarmBean>& Records() const { return m_records; }
    int PageCount() const { return m_nPageCount; }
    int TotalCount() const { return m_nTotal; }
    // The condition of the last search, which counted TotalCount() records.
    const CAlarmQueryCond& LastQueryCond() const { return m_lastCond; }
    RequestExport* Exporter() const { return m_pExport; }
    bool IsExporting() const { return m_exportTimer != nullptr; }
    CustomCheck* SelectAllCheck() const { return m_pSelectAll; }
    AlarmLevelCheck* LevelCheck(int level) const { return m_levelChecks.value(level); }

public slots:
    void queryBtn_slot();
    void resetBtn_slot();
    void setTimeEnableed_slot();
    void setDevName_slot();
    void setALarmType_slot();
    void setAlarmStatus_slot();
    void setConfigUser_slot();
    void setAlarmSubType_slot();
    void subTypeBtn_slot();
    void OnSelectLevelAll();
    void OnSelectLevel();
    void historyDetailBtn_slot();
    void historyConfirmBtn_slot();
    void doubleClickedHistory_slot(QModelIndex index);
    void onHistoryViewHeaderClicked(int column);
    void mouseEnterHitoryTableView(QModelIndex index);
    void perPageChangedResetBtn_slot(int index);
    void setCurrentPage(QString text);
    void homBtnClicked();
    void prevBtnClicked();
    void nextBtnClicked();
    void lastBtnClicked();
    void refreshBtnData();
    void on_btnDivider_clicked();
    void exportFileBtn_slot();
    void IsExportSucceed(bool ok, QString path);

signals:
    // The search starts again from page 1, or the page was reset.
    void ResetCtrlSignal();
    // The export is complete (the progress dialog fills and closes).
    void export_finished();

private:
    int PageSize() const;
    int CurrentPage() const;
    int ComputePageCount() const;
    // Shows page n: writes the page field (which fetches) or fetches when it already shows n.
    void GoToPage(int page);
    void ShowDetails(const CAlarmBean& record);

    Ui::AlarmRecordHistory* ui = nullptr;
    ALarmHistoryModelEx* m_pModel = nullptr;
    AlarmHistoryDelegate* m_pDelegate = nullptr;
    QList<CAlarmBean> m_records;
    int m_nPageCount = 1;
    int m_nTotal = 0;
    QList<qint64> m_subTypes;
    CustomCheck* m_pSelectAll = nullptr;
    QList<AlarmLevelCheck*> m_levelChecks;
    CAlarmQueryCond m_lastCond;
    RequestExport* m_pExport = nullptr;
    QFile* m_exportFile = nullptr;
    QTimer* m_exportTimer = nullptr;
};
