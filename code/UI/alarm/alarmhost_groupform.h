#pragma once
// "Partition" tab of the alarm host page: the alarm-host device tree and the partitions of the
// selected device, armed or disarmed one at a time or all checked partitions at once.
#include <QWidget>
#include <list>
#include "CServiceManager.h"

class AlarmHostCtrlPanel;
class CustomIconBtn;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QTableWidget;
class QVBoxLayout;

// Widgets of the form.
struct AlarmHostGroupFormUi
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnAccessCtrl = nullptr;
    AlarmHostCtrlPanel* oDevicePanel = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CustomIconBtn* btnArm = nullptr;
    CustomIconBtn* btnDisarm = nullptr;
    QTableWidget* tableWidget = nullptr;
};

class AlarmHostGroupForm : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmHostGroupForm(QWidget* parent = nullptr);
    ~AlarmHostGroupForm() override;

    void UpdateTable(const CDeviceBean& device, std::list<CChannelBean>& points);
    void SetTableRow(int row, const CDeviceBean& device, const CChannelBean& point);
    void SendCommand(tagAlarmPointAction action, std::list<CHN_ID>& ids);
    // Every row's check box ticked (true for an empty table).
    bool IsAllChecked();

    const AlarmHostGroupFormUi* Form() const { return ui; }

private slots:
    void OnSelChanged();
    void OnClickArm();
    void OnClickDisarm();
    void on_btnArm_clicked();
    void on_btnDisarm_clicked();
    void checkAll(int col);

private:
    void CommandFromRow(tagAlarmPointAction action);
    void CommandChecked(tagAlarmPointAction action);

    AlarmHostGroupFormUi* ui = nullptr;
};
