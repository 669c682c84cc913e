#pragma once
// "Zone" tab of the alarm host page: the alarm-host device tree and the zones of the selected
// device, bypassed or unbypassed one at a time or all checked zones at once.
#include <QWidget>
#include <list>
#include "CServiceManager.h"

class AlarmHostCtrlPanel;
class CustomIconBtn;
class CustomTableWdt;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QVBoxLayout;

// Widgets of the form.
struct AlarmHostChnFormUi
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
    CustomIconBtn* btnBypass = nullptr;
    CustomIconBtn* btnCancelBypass = nullptr;
    CustomTableWdt* tableWidget = nullptr;
};

class AlarmHostChnForm : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmHostChnForm(QWidget* parent = nullptr);
    ~AlarmHostChnForm() override;

    void UpdateTable(const CDeviceBean& device, std::list<CChannelBean>& points);
    void SetTableRow(int row, const CDeviceBean& device, const CChannelBean& point);
    void SendCommand(tagAlarmPointAction action, std::list<CHN_ID>& ids);

    const AlarmHostChnFormUi* Form() const { return ui; }

private slots:
    void OnSelChanged();
    void OnClickBypass();
    void OnClickCancelBypass();
    void on_btnBypass_clicked();
    void on_btnCancelBypass_clicked();

private:
    void CommandFromRow(tagAlarmPointAction action);
    void CommandChecked(tagAlarmPointAction action);

    AlarmHostChnFormUi* ui = nullptr;
};
