#include "alarmconfig_linkaction.h"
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
    // The action tabs join this widget as they are built.
    tabWidget = new QTabWidget(frame);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabWidget);
    verticalLayout_5->addWidget(frame);
    horizontalLayout->addWidget(frame_2, 1);

    oSrcList->SetEditable(false);
    frame_2->setObjectName(QStringLiteral("TableViewframe"));
    btnTitle->setObjectName(QStringLiteral("PanelCtrl"));
    connect(oSrcList, &AlarmConfigSrcList::click_alarm_src, this, &AlarmConfigLinkAction::OnSelAlarmSrc);
}

CAlarmLinkRule* AlarmConfigLinkAction::RuleOf(const CAlarmSrcBean& src)
{
    auto it = std::find_if(m_rules.begin(), m_rules.end(), [&src](const CAlarmLinkRule& r) { return r.src == src; });
    return it == m_rules.end() ? nullptr : &*it;
}

void AlarmConfigLinkAction::SetRules(const std::list<CAlarmLinkRule>& rules)
{
    if (&rules != &m_rules)
        m_rules = rules;
    QList<CAlarmSrcBean> sources;
    for (const CAlarmLinkRule& r : m_rules)
        sources.append(r.src);
    oSrcList->SetSources(sources);
}

void AlarmConfigLinkAction::UpdateAlarmSources(const QList<CAlarmSrcBean>& sources)
{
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
    if (CAlarmLinkRule* shown = RuleOf(m_curSrc))
        SaveLinkActions(*shown);
    if (&rules != &m_rules)
        rules = m_rules;
}

void AlarmConfigLinkAction::OnSelAlarmSrc(CAlarmSrcBean& oAlarmSrc)
{
    if (oAlarmSrc == m_curSrc)
        return;
    if (CAlarmLinkRule* shown = RuleOf(m_curSrc))
        SaveLinkActions(*shown);
    if (const CAlarmLinkRule* next = RuleOf(oAlarmSrc))
        LoadLinkActions(*next);
    m_curSrc = oAlarmSrc;
}

void AlarmConfigLinkAction::SaveLinkActions(CAlarmLinkRule& rule)
{
    // The action tabs write their lists into the rule here; without tabs the rule keeps them.
    Q_UNUSED(rule);
}

void AlarmConfigLinkAction::LoadLinkActions(const CAlarmLinkRule& rule)
{
    Q_UNUSED(rule);
}

QString AlarmConfigLinkAction::GetLinkTypeText(int kind)
{
    switch (kind) {
    case 0: return tr("Live View");
    case 1: return tr("Goto Preset");
    case 2: return tr("Alarm Output");
    default: return QString();
    }
}
