#pragma once
// "Alarm Output" tab of the trigger actions: alarm outputs switched when the alarm occurs.
#include "CServiceManager.h"
#include "alarmconfig_linkrows.h"
#include <QWidget>
#include <list>

class AlarmConfigLinkSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkSwitch(QWidget* parent = nullptr);
    ~AlarmConfigLinkSwitch() override;

    void SetActionList(const std::list<CLinkSwitchBean>& actions);
    void GetActionList(std::list<CLinkSwitchBean>& actions);
    void AddActionRow(int row, CHN_ID channel);

    linkrows::Form* ui = nullptr;

signals:
    void link_switch_changed(qint32& lOtherActionCount);

public slots:
    void checkAll(int col);

private slots:
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
};
