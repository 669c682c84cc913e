#pragma once
// Monitoring tasks of one library type at a time (blacklist or whitelist tab): a table with
// check box, name, validity, remarks, status and row buttons; Add and Delete above it.
#include "common_queued_parcels.h"
#include "CServiceManager.h"
#include <QWidget>

class CustomIconBtn;
class FaceLibList;
class QFrame;
class QTableWidget;
class QTabWidget;

class FaceConfigForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit FaceConfigForm(QWidget* parent = nullptr);
    ~FaceConfigForm() override;

    void Update(CEventBean* event) override;
    int CurrentLibType() const { return m_nLibType; }

signals:
    void report_event(CEventBean* event);

private slots:
    void OnReportEvent(CEventBean* pEvent);
    void checkAll(int col);
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void OnClickEdit();
    void OnClickDelete();
    void OnClickEnable();
    void RefreshTaskList();
    void OnCurrentChanged(int index);

private:
    QueuedParcels m_parcels;
    void SetTaskRow(int row, const CFaceTaskInfo& task);
    int SenderRow() const;
    void RunDialog(qint64 taskId);

    int m_nLibType = 0;
    FaceLibList* m_pLibList[2] = {};

    QFrame* oLeftPanel = nullptr;
    QTabWidget* oTabList = nullptr;
    CustomIconBtn* btnAdd = nullptr;
    CustomIconBtn* btnDel = nullptr;
    QTableWidget* tableWidget = nullptr;
};
