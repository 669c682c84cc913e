#include "alarm_record_latest.h"
#include "CServiceManager.h"
#include "alarm_level_check.h"
#include "alarm_record_modelex.h"
#include "alarm_record_viewex.h"
#include "custom_check.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AlarmRecordLatest::AlarmRecordLatest(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(10, 10, 10, 10);
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("horizontalLayout_12"));
    bar->setContentsMargins(0, 3, 0, 3);
    m_pConfirmBtn = new QPushButton(tr("Acknowledge"), this);
    m_pConfirmBtn->setObjectName(QStringLiteral("btnPublic"));
    bar->addWidget(m_pConfirmBtn);
    bar->addStretch(1);
    auto* label = new QLabel(tr("Alarm Level Filter"), this);
    label->setObjectName(QStringLiteral("label"));
    bar->addWidget(label);
    auto* levels = new QHBoxLayout();
    levels->setObjectName(QStringLiteral("oAlarmLevelLayout"));
    levels->setSpacing(10);
    m_pSelectAll = new CustomCheck(this);
    m_pSelectAll->setText(tr("Select All"));
    levels->addWidget(m_pSelectAll);
    connect(m_pSelectAll, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordLatest::OnSelectLevelAll);
    for (int level = 0; level <= 4; ++level) {
        auto* check = new AlarmLevelCheck(level, this);
        m_levelChecks.append(check);
        levels->addWidget(check);
        connect(check, &AlarmLevelCheck::clicked, this, &AlarmRecordLatest::OnSelectLevel);
    }
    bar->addLayout(levels);
    layout->addLayout(bar);
    m_pView = new AlarmRecordViewEx(this);
    m_pView->setObjectName(QStringLiteral("latestTableView"));
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pModel = new ALarmRecordModelEx(this, this);
    m_pView->setModel(m_pModel);
    layout->addWidget(m_pView);
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
}

void AlarmRecordLatest::ResetLatest()
{
    m_incoming.clear();
    m_pModel->SetAlarms(m_incoming);
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
    m_pConfirmBtn->setEnabled(CServiceManager::GetInstance()->SessionQueryUserPermission(31) == 1);
    emit ResetCtrlSignal();
}

void AlarmRecordLatest::OnSelectLevelAll()
{
    for (AlarmLevelCheck* check : m_levelChecks)
        check->setChecked(m_pSelectAll->isChecked());
}

void AlarmRecordLatest::OnSelectLevel()
{
    bool all = true;
    for (AlarmLevelCheck* check : m_levelChecks)
        all = all && check->isChecked();
    m_pSelectAll->setChecked(all);
}
