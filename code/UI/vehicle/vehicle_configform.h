#pragma once
// The vehicle monitoring (watch-list) tasks: a table with tick box, name, plate, period, cause,
// description, status and row buttons; Add and Delete above it. Rebuilt on every task event.
#include "CServiceManager.h"
#include "common_queued_parcels.h"
#include <QWidget>

class QPushButton;
class QTableWidget;

class VehicleConfigForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit VehicleConfigForm(QWidget* parent = nullptr);
    ~VehicleConfigForm() override;

    void Update(CEventBean* event) override;
    // Loads the table (it is otherwise filled on the service's task events only).
    void ResetPage();
    void ResetForm() { ResetPage(); }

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

private:
    void SetTaskRow(int row, const CVehicleTaskInfo& task);
    int SenderRow() const;
    void RunDialog(int taskId);

    QueuedParcels m_parcels;

public:
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QTableWidget* tableWidget = nullptr;
};
