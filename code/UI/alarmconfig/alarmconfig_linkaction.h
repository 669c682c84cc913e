#pragma once
// "Trigger Actions" step of the alarm plan wizard: one rule per alarm source, kept while the
// sources change; the sources listed read-only on the left.
#include "CServiceManager.h"
#include <QList>
#include <QWidget>
#include <list>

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

private slots:
    void OnSelAlarmSrc(CAlarmSrcBean& oAlarmSrc);

private:
    void SaveLinkActions(CAlarmLinkRule& rule);
    void LoadLinkActions(const CAlarmLinkRule& rule);
    CAlarmLinkRule* RuleOf(const CAlarmSrcBean& src);

    CAlarmSrcBean m_curSrc;
    std::list<CAlarmLinkRule> m_rules;
};
