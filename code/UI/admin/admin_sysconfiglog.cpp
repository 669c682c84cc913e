/*
 * Log retention page: two combos share the same four periods (data 0 to 3), loaded from config 102
 * and written back only when a value differs from m_param. The Default button restores config 102
 * through the helper and reloads the page.
 */
#include "admin_sysconfiglog.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigLog::SysConfigLog(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    // The same list fills both combos, so a data value means the same period in opLogPeriod and
    // alarmLogPeriod; for example, 30 Days is 1.
    const QList<QPair<QString, int>> items{{tr("10 Days"), 0}, {tr("30 Days"), 1}, {tr("60 Days"), 2}, {tr("Permanent"), 3}};
    Helper::FillCombo(m_opLog, items);
    Helper::FillCombo(m_alarmLog, items);
    LoadConfig();
}

void SysConfigLog::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigLog"));
    auto* root = Helper::PageLayout(this);
    auto* form = Helper::NewForm();
    m_opLog = Helper::FixedCombo(this, "oOpLog");
    m_alarmLog = Helper::FixedCombo(this, "oAlarmLog");
    form->addRow(new QLabel(tr("Save Operation Log For"), this), m_opLog);
    form->addRow(new QLabel(tr("Save Alarm Log For"), this), m_alarmLog);
    root->addLayout(form);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigLog::LoadConfig()
{
    CLogParam p;
    CServiceManager::GetInstance()->GetSysConfig(102, &p);
    Helper::SelectData(m_opLog, p.opLogPeriod);
    Helper::SelectData(m_alarmLog, p.alarmLogPeriod);
    m_param = p;
}

int SysConfigLog::SaveConfig()
{
    CLogParam p = m_param;
    p.opLogPeriod = Helper::CurrentData(m_opLog);
    p.alarmLogPeriod = Helper::CurrentData(m_alarmLog);
    // Returns 0 when nothing changed or the write succeeded. On a service error the code is
    // returned and m_param is left as it was.
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(102, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigLog::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(102, false, [this]() { LoadConfig(); });
}
