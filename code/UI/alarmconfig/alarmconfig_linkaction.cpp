/*
 * Keeps one CAlarmLinkRule per alarm source in m_rules and shows the actions of one source at a
 * time in four tabs. Clicking another source in the read-only list first writes the tabs back into
 * the rule of the source shown, then loads the next rule. GetRules does the same write-back before
 * copying the list out. UpdateAlarmSources keeps the rules of sources that remain, adds blank
 * rules for new sources and drops the rest. Each tab asks, through a direct connection, how many
 * actions of its kind the other sources hold.
 */
#include "alarmconfig_linkaction.h"
#include "alarmconfig_linklive.h"
#include "alarmconfig_linkpreset.h"
#include "alarmconfig_linkswitch.h"
#include "alarmconfig_linkwall.h"
#include "alarmconfig_srclist.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

AlarmConfigLinkAction::AlarmConfigLinkAction(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigLinkAction"));
    resize(950, 635);
    setMinimumWidth(950);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 50, 0, 50);
    oSrcList = new AlarmConfigSrcList(this);
    oSrcList->setObjectName(QStringLiteral("oSrcList"));
    horizontalLayout->addWidget(oSrcList);
    frame_2 = new QFrame(this);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    auto* verticalLayout_5 = new QVBoxLayout(frame_2);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    btnTitle = new QPushButton(tr("Trigger Actions"), frame_2);
    btnTitle->setObjectName(QStringLiteral("btnTitle"));
    btnTitle->setLayoutDirection(Qt::LeftToRight);
    verticalLayout_5->addWidget(btnTitle);
    auto* frame = new QFrame(frame_2);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(10, 0, 10, 10);
    tabWidget = new QTabWidget(frame);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    oLinkLive = new AlarmConfigLinkLive(tabWidget);
    oLinkLive->setObjectName(QStringLiteral("oLinkLive"));
    tabWidget->addTab(oLinkLive, tr("Live View"));
    oLinkPreset = new AlarmConfigLinkPreset(tabWidget);
    oLinkPreset->setObjectName(QStringLiteral("oLinkPreset"));
    tabWidget->addTab(oLinkPreset, tr("Goto Preset"));
    oLinkSwitch = new AlarmConfigLinkSwitch(tabWidget);
    oLinkSwitch->setObjectName(QStringLiteral("oLinkSwitch"));
    tabWidget->addTab(oLinkSwitch, tr("Alarm Output"));
    oLinkWall = new AlarmConfigLinkWall(tabWidget);
    oLinkWall->setObjectName(QStringLiteral("oLinkWall"));
    tabWidget->addTab(oLinkWall, tr("Alarm to Video Wall"));
    verticalLayout->addWidget(tabWidget);
    verticalLayout_5->addWidget(frame);
    horizontalLayout->addWidget(frame_2, 1);

    // The list only selects a source here; adding and removing sources belongs to the source step.
    oSrcList->SetEditable(false);
    tabWidget->setCurrentIndex(0);
    frame_2->setObjectName(QStringLiteral("TableViewframe"));
    btnTitle->setObjectName(QStringLiteral("PanelCtrl"));
    connect(oSrcList, &AlarmConfigSrcList::click_alarm_src, this, &AlarmConfigLinkAction::OnSelAlarmSrc);
    // The lists read the count when the emission returns: direct connections.
    connect(oLinkLive, &AlarmConfigLinkLive::link_live_changed, this, &AlarmConfigLinkAction::OnLinkLiveActionChanged,
            Qt::DirectConnection);
    connect(oLinkPreset, &AlarmConfigLinkPreset::link_preset_changed, this,
            &AlarmConfigLinkAction::OnLinkPresetActionChanged, Qt::DirectConnection);
    connect(oLinkSwitch, &AlarmConfigLinkSwitch::link_switch_changed, this,
            &AlarmConfigLinkAction::OnLinkSwitchActionChanged, Qt::DirectConnection);
    connect(oLinkWall, &AlarmConfigLinkWall::link_wall_changed, this, &AlarmConfigLinkAction::OnLinkWallActionChanged,
            Qt::DirectConnection);
}

CAlarmLinkRule* AlarmConfigLinkAction::RuleOf(const CAlarmSrcBean& src)
{
    // Returns the first rule whose source compares equal. The pointer goes into the std::list
    // node, so it stays valid until that rule is removed.
    auto it = std::find_if(m_rules.begin(), m_rules.end(), [&src](const CAlarmLinkRule& r) { return r.src == src; });
    return it == m_rules.end() ? nullptr : &*it;
}

void AlarmConfigLinkAction::SetRules(const std::list<CAlarmLinkRule>& rules)
{
    // Guards against assigning the list to itself when the caller passes m_rules.
    if (&rules != &m_rules)
        m_rules = rules;
    QList<CAlarmSrcBean> sources;
    for (const CAlarmLinkRule& r : m_rules)
        sources.append(r.src);
    // m_curSrc is left as it was, so the tabs keep showing the last loaded rule until another
    // source is clicked.
    oSrcList->SetSources(sources);
}

void AlarmConfigLinkAction::UpdateAlarmSources(const QList<CAlarmSrcBean>& sources)
{
    // A worked case: rules for A and B, then sources B and C. B keeps its actions, C is appended
    // with ruleId -1 and no actions, and A is removed, which leaves B, C.
    for (const CAlarmSrcBean& s : sources)
        if (!RuleOf(s)) {
            CAlarmLinkRule rule;
            rule.ruleId = -1;
            rule.src = s;
            m_rules.push_back(rule);
        }
    m_rules.remove_if([&sources](const CAlarmLinkRule& r) { return !sources.contains(r.src); });
    oSrcList->SetSources(sources);
}

void AlarmConfigLinkAction::GetRules(std::list<CAlarmLinkRule>& rules)
{
    // Writes the tabs back first, so edits to the shown source are not lost from the returned
    // rules.
    if (CAlarmLinkRule* shown = RuleOf(m_curSrc))
        SaveLinkActions(*shown);
    if (&rules != &m_rules)
        rules = m_rules;
}

void AlarmConfigLinkAction::OnSelAlarmSrc(CAlarmSrcBean& oAlarmSrc)
{
    // Clicking the shown source again does nothing, so its stored rule never overwrites the edits
    // still in the tabs.
    if (oAlarmSrc == m_curSrc)
        return;
    if (CAlarmLinkRule* shown = RuleOf(m_curSrc))
        SaveLinkActions(*shown);
    // A source without a rule loads nothing, but it still becomes the shown source.
    if (const CAlarmLinkRule* next = RuleOf(oAlarmSrc))
        LoadLinkActions(*next);
    m_curSrc = oAlarmSrc;
}

void AlarmConfigLinkAction::SaveLinkActions(CAlarmLinkRule& rule)
{
    oLinkLive->GetActionList(rule.liveActions);
    oLinkPreset->GetActionList(rule.presetActions);
    oLinkSwitch->GetActionList(rule.switchActions);
    oLinkWall->GetActionList(rule.wallActions);
}

void AlarmConfigLinkAction::LoadLinkActions(const CAlarmLinkRule& rule)
{
    oLinkLive->SetActionList(rule.liveActions);
    oLinkPreset->SetActionList(rule.presetActions);
    oLinkSwitch->SetActionList(rule.switchActions);
    oLinkWall->SetActionList(rule.wallActions);
}

qint32 AlarmConfigLinkAction::OtherCount(size_t (*count)(const CAlarmLinkRule&)) const
{
    // The shown source is skipped, because its actions live in the tabs. A worked case: rules with
    // 2, 1 and 4 live actions, where the shown one has 1, give 6.
    qint32 n = 0;
    for (const CAlarmLinkRule& r : m_rules)
        if (r.src != m_curSrc)
            n += static_cast<qint32>(count(r));
    return n;
}

void AlarmConfigLinkAction::OnLinkLiveActionChanged(qint32& lOtherActionCount)
{
    // A lambda without captures converts to the plain function pointer that OtherCount takes.
    lOtherActionCount = OtherCount([](const CAlarmLinkRule& r) { return r.liveActions.size(); });
}

void AlarmConfigLinkAction::OnLinkPresetActionChanged(qint32& lOtherActionCount)
{
    lOtherActionCount = OtherCount([](const CAlarmLinkRule& r) { return r.presetActions.size(); });
}

void AlarmConfigLinkAction::OnLinkSwitchActionChanged(qint32& lOtherActionCount)
{
    lOtherActionCount = OtherCount([](const CAlarmLinkRule& r) { return r.switchActions.size(); });
}

void AlarmConfigLinkAction::OnLinkWallActionChanged(qint32& lOtherActionCount)
{
    lOtherActionCount = OtherCount([](const CAlarmLinkRule& r) { return r.wallActions.size(); });
}

// Kinds 0 to 2 have texts; any other kind gives an empty string.
QString AlarmConfigLinkAction::GetLinkTypeText(int kind)
{
    switch (kind) {
    case 0: return tr("Live View");
    case 1: return tr("Goto Preset");
    case 2: return tr("Alarm Output");
    default: return QString();
    }
}
