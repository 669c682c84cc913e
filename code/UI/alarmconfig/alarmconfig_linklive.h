#pragma once
// "Live View" tab of the trigger actions: cameras shown live when the alarm occurs, each with
// a play time.
#include "CServiceManager.h"
#include "alarmconfig_linkrows.h"
#include <QWidget>
#include <list>

class AlarmConfigLinkLive : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkLive(QWidget* parent = nullptr);
    ~AlarmConfigLinkLive() override;

    void SetActionList(const std::list<CLinkLiveBean>& actions);
    void GetActionList(std::list<CLinkLiveBean>& actions);
    void AddActionRow(int row, CHN_ID channel);

    linkrows::Form* ui = nullptr;

signals:
    void link_live_changed(qint32& lOtherActionCount);

public slots:
    void checkAll(int col);

private slots:
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
};
