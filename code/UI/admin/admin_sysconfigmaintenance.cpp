/*
 * Offers two buttons that hand a zip archive path to the service manager, which imports or exports
 * the whole configuration. BuildForm places the buttons, and the constructor then links the
 * clicked slots by object name. Each slot asks for a path, stops on an empty one and reports the
 * service's result in a pop-up.
 */
#include "admin_sysconfigmaintenance.h"
#include "common_export_dir.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "uiseam.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

sysConfig_Maintenance::sysConfig_Maintenance(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    // Must follow BuildForm: it binds on_btnImport_clicked and on_btnExport_clicked through the
    // object names btnImport and btnExport.
    QMetaObject::connectSlotsByName(this);
    // Renaming after the connection keeps the slots linked, while both buttons take the shared
    // name btnPublic.
    m_btnExport->setObjectName(QStringLiteral("btnPublic"));
    m_btnImport->setObjectName(QStringLiteral("btnPublic"));
}

void sysConfig_Maintenance::BuildForm()
{
    setObjectName(QStringLiteral("sysConfig_Maintenance"));
    auto* root = new QVBoxLayout(this);
    root->setSpacing(0);
    root->setContentsMargins(22, 22, 22, 22);
    auto* row = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    m_btnImport = new QPushButton(tr("Import Configuration"), this);
    m_btnImport->setObjectName(QStringLiteral("btnImport"));
    m_btnImport->setMinimumSize(158, 32);
    m_btnExport = new QPushButton(tr("Export Configuration"), this);
    m_btnExport->setObjectName(QStringLiteral("btnExport"));
    m_btnExport->setMinimumSize(158, 32);
    column->addWidget(m_btnImport);
    column->addWidget(m_btnExport);
    row->addLayout(column);
    row->addStretch(1);
    root->addLayout(row);
    root->addStretch(1);
}

void sysConfig_Maintenance::on_btnImport_clicked()
{
    // The chosen file is passed as it is: a name in capitals must not get a second suffix.
    const QString path = UiSeam::GetOpenFileName(this, tr("Select File"), QString(), QStringLiteral("*.zip"));
    if (path.isEmpty())
        return;
    // The service gets the path as UTF-8. A return of 0 counts as success and any other value as
    // failure; both outcomes use the information kind 1.
    if (CServiceManager::GetInstance()->ImportSysConfig(path.toUtf8().toStdString()) == 0)
        Helper::Pop(1, tr("Configuration files imported successfully. The new configuration will take effect after "
                          "your next login."));
    else
        Helper::Pop(1, tr("Failed to import configuration files."));
}

void sysConfig_Maintenance::on_btnExport_clicked()
{
    // The dialog adds the suffix to a bare name: the file it asked about is the file written.
    const QString path = UiSeam::GetSaveFileName(this, tr("Save File"), ExportDir::StartPath(QStringLiteral("config_data")),
                                                 QStringLiteral("*.zip"), QStringLiteral("zip"));
    if (path.isEmpty())
        return;
    if (CServiceManager::GetInstance()->ExportSysConfig(path.toUtf8().toStdString()) == 0)
        Helper::Pop(1, tr("Configuration files exported successfully."));
    else
        Helper::Pop(1, tr("Failed to export configuration files."));
}
