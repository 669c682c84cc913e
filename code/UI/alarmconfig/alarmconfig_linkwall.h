#pragma once
// "Alarm to Video Wall" tab of the trigger actions: the alarm-to-wall tasks picked for the
// shown alarm source and one play time for all of them.
#include "CServiceManager.h"
#include <QWidget>
#include <list>

class AlarmTaskPanel;
class CustomEdit;
class QFrame;
class QLabel;

class AlarmConfigLinkWall : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkWall(QWidget* parent = nullptr);
    ~AlarmConfigLinkWall() override;

    void SetActionList(const std::list<CLinkWallBean>& actions);
    void GetActionList(std::list<CLinkWallBean>& actions);

    struct Form
    {
        QFrame* line = nullptr;
        QWidget* verticalWidget = nullptr;
        QLabel* label_2 = nullptr;
        AlarmTaskPanel* oTaskPanel = nullptr;
        QLabel* label = nullptr;
        CustomEdit* oTime = nullptr;
        QFrame* frame = nullptr;
    };
    Form* ui = nullptr;

signals:
    void link_wall_changed(qint32& lOtherActionCount);
};
