/*
 * Builds the automatic time-sync page, which has one checkbox and an interval combo whose item
 * data are minute counts. The constructor builds the widgets, fills the combo and then loads
 * service record 201 into both the widgets and the snapshot m_param. SaveConfig copies the
 * snapshot, overlays the widget values and writes only when the result differs from it. The
 * snapshot is refreshed only after a successful write. Ticking the checkbox asks for confirmation
 * before the interval combo is enabled.
 */
#include "admin_sysconfigservice.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "my_messagbox.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigService::SysConfigService(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    // connectSlotsByName binds on_-prefixed slots to children by their current object names, so it
    // must run after BuildForm; renaming the button below does not undo a connection already made.
    QMetaObject::connectSlotsByName(this);
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    m_enableSync->setText(tr("Enable Auto Time Sync"));
    // Each label is paired with the minute count that syncInterval holds, e.g. "2 Hours" with 120
    // and "24 Hours" with 1440.
    Helper::FillCombo(m_interval, {{tr("5 Minutes"), 5},
                                   {tr("15 Minutes"), 15},
                                   {tr("30 Minutes"), 30},
                                   {tr("1 Hour"), 60},
                                   {tr("2 Hours"), 120},
                                   {tr("4 Hours"), 240},
                                   {tr("8 Hours"), 480},
                                   {tr("12 Hours"), 720},
                                   {tr("24 Hours"), 1440}});
    // Loading comes after FillCombo so the stored interval can be matched against the filled
    // items.
    LoadConfig();
    // Connected by hand because the slot name does not follow the on_<object>_<signal> pattern.
    connect(m_enableSync, qOverload<>(&CustomCheck::clicked), this, &SysConfigService::EnableSync_clicked);
}

void SysConfigService::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigService"));
    auto* root = Helper::PageLayout(this);
    root->setSpacing(12);
    m_enableSync = new CustomCheck(this);
    m_enableSync->setObjectName(QStringLiteral("EnableSync"));
    root->addWidget(m_enableSync);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 0, 0);
    row->setSpacing(20);
    row->addWidget(new QLabel(tr("Interval"), this));
    m_interval = Helper::FixedCombo(this, "oInterval");
    // The combo starts disabled; LoadConfig and EnableSync_clicked enable it only while sync is
    // ticked.
    m_interval->setEnabled(false);
    row->addWidget(m_interval);
    row->addStretch(1);
    root->addLayout(row);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigService::LoadConfig()
{
    CServiceParam p;
    CServiceManager::GetInstance()->GetSysConfig(201, &p);
    // Only the value 1 counts as on; any other stored value shows as unticked, and a later save
    // writes 0.
    m_enableSync->setChecked(p.enableSync == 1);
    m_interval->setEnabled(p.enableSync == 1);
    Helper::SelectData(m_interval, p.syncInterval);
    // Snapshot that SaveConfig compares against to detect edits.
    m_param = p;
}

void SysConfigService::EnableSync_clicked()
{
    // Unticking needs no confirmation.
    if (!m_enableSync->isChecked()) {
        m_interval->setEnabled(false);
        return;
    }
    // A return of 1 is taken as Yes; any other answer reverts the tick, so the box only stays
    // ticked with the user's consent.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("The device time will sync with your PC. Continue?")) == 1) {
        m_interval->setEnabled(true);
    } else {
        m_enableSync->setChecked(false);
        m_interval->setEnabled(false);
    }
}

int SysConfigService::SaveConfig()
{
    // Starting from the snapshot keeps any CServiceParam fields this page does not edit.
    CServiceParam p = m_param;
    p.enableSync = m_enableSync->isChecked() ? 1 : 0;
    p.syncInterval = Helper::CurrentData(m_interval);
    // Nothing changed, e.g. ticked and unticked again: returns 0 without calling the service.
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(201, &p);
    // On failure the snapshot keeps the old values, so a later save sends the same change again.
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigService::on_btnDefault_clicked()
{
    // LoadConfig is passed as the callback so the widgets and the snapshot are re-read from record
    // 201.
    Helper::RestoreDefaults(201, false, [this]() { LoadConfig(); });
}
