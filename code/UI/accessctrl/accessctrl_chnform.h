#pragma once
// "Manual Control" tab: the access-control device tree and the doors of the selected device,
// opened or closed one at a time or all checked doors at once.
#include <QWidget>
#include <list>
#include "CServiceManager.h"

class AccessCtrlPanel;
class CustomIconBtn;
class CustomTableWdt;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QVBoxLayout;

// Widgets of the form.
struct AccessCtrlChnFormUi
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnAccessCtrl = nullptr;
    AccessCtrlPanel* oDevicePanel = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    CustomIconBtn* btnOpen = nullptr;
    CustomIconBtn* btnClose = nullptr;
    CustomTableWdt* tableWidget = nullptr;
};

class AccessCtrlChnForm : public QWidget
{
    Q_OBJECT
public:
    explicit AccessCtrlChnForm(QWidget* parent = nullptr);
    ~AccessCtrlChnForm() override;

    void FillRow(int row, const CDeviceBean& device, const CChannelBean& door);
    // Sends one command for the doors and reports the outcome in the pop-up window.
    static void SendDoorCommand(tagDoorAction action, const std::list<CHN_ID>& doors);

private slots:
    void OnSelChanged();
    void OnClickOpen();
    void OnClickClose();
    void on_btnOpen_clicked();
    void on_btnClose_clicked();

private:
    void CommandFromRow(tagDoorAction action);
    void CommandChecked(tagDoorAction action);

    AccessCtrlChnFormUi* ui = nullptr;
};
