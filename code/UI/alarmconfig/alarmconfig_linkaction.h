#pragma once
// "Trigger Actions" step of the alarm plan wizard: one rule per alarm source, kept while the
// sources change; the sources listed read-only on the left.
#include "CServiceManager.h"
#include <QList>
#include <QWidget>
#include <list>

class AlarmConfigLinkLive;
class AlarmConfigLinkPreset;
class AlarmConfigLinkSwitch;
class AlarmConfigLinkWall;
class AlarmConfigSrcList;
class QFrame;
class QPushButton;
class QTabWidget;

class AlarmConfigLinkAction : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkAction(QWidget* parent = nullptr);

    void SetRules(const std::list<CAlarmLinkRule>& rules);
    void UpdateAlarmSources(const QList<CAlarmSrcBean>& sources);
    void GetRules(std::list<CAlarmLinkRule>& rules);

    static QString GetLinkTypeText(int kind);

    const CAlarmSrcBean& ShownSource() const { return m_curSrc; }

    AlarmConfigSrcList* oSrcList = nullptr;
    QFrame* frame_2 = nullptr;
    QPushButton* btnTitle = nullptr;
    QTabWidget* tabWidget = nullptr;
    AlarmConfigLinkLive* oLinkLive = nullptr;
    AlarmConfigLinkPreset* oLinkPreset = nullptr;
    AlarmConfigLinkSwitch* oLinkSwitch = nullptr;
    AlarmConfigLinkWall* oLinkWall = nullptr;

private slots:
    void OnSelAlarmSrc(CAlarmSrcBean& oAlarmSrc);
    void OnLinkLiveActionChanged(qint32& lOtherActionCount);
    void OnLinkPresetActionChanged(qint32& lOtherActionCount);
    void OnLinkSwitchActionChanged(qint32& lOtherActionCount);
    void OnLinkWallActionChanged(qint32& lOtherActionCount);

private:
    void SaveLinkActions(CAlarmLinkRule& rule);
    void LoadLinkActions(const CAlarmLinkRule& rule);
    CAlarmLinkRule* RuleOf(const CAlarmSrcBean& src);
    // Actions of one kind held by the rules of the sources not shown.
    qint32 OtherCount(size_t (*count)(const CAlarmLinkRule&)) const;

    CAlarmSrcBean m_curSrc;
    std::list<CAlarmLinkRule> m_rules;
};
