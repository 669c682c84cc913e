#include "device_group_showdev.h"
#include "CServiceManager.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_encode_modelex.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

GroupShowDev::GroupShowDev(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GroupShowDev"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("ToolPanel"));
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(20, 0, 0, 0);
    bar->setSpacing(6);
    const struct
    {
        const char* name;
        const char* text;
        const char* icon;
    } buttons[] = {{"oGroupAddBtn", QT_TR_NOOP("Import Camera"), ":/pic/button/add_normal.png"},
                   {"oGroupModifyBtn", QT_TR_NOOP("Edit"), ":/pic/button/edit_normal.png"},
                   {"oGroupDelBtn", QT_TR_NOOP("Delete"), ":/pic/button/del_normal.png"},
                   {"oGroupConfigBtn", QT_TR_NOOP("Configuration"), ":/pic/button/config.png"}};
    for (const auto& b : buttons) {
        auto* btn = new CustomIconBtn(panel);
        btn->setObjectName(QLatin1String(b.name));
        btn->setText(tr(b.text));
        btn->setFixedHeight(30);
        btn->setIconSize(QSize(24, 24));
        btn->SetIcons(QLatin1String(b.icon), QString(), QString());
        bar->addWidget(btn);
        m_buttons << btn;
    }
    bar->addStretch(1);
    layout->addWidget(panel);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("oGroupDevTable"));
    m_table->setHorizontalHeaderLabels({tr("Name"), tr("IP Address"), tr("Status")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setColumnWidth(0, 250);
    m_table->setColumnWidth(1, 180);
    layout->addWidget(m_table, 1);
    showCamera(1);
}

void GroupShowDev::RefreshPage()
{
    const bool allowed = CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
    for (CustomIconBtn* b : m_buttons)
        TxtRc::SetRightsEnabled(b, allowed);
}

void GroupShowDev::showCamera(ORG_ID groupId)
{
    m_lGroupId = groupId;
    m_table->setRowCount(0);
    CGroupBean group;
    if (CServiceManager::GetInstance()->GroupGetElement(groupId, group) != 0)
        return;
    for (const CGroupMember& m : group.members) {
        CDeviceBean d;
        if (CServiceManager::GetInstance()->DevGetElement(m.id, d) != 0)
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(m.name)));
        m_table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(d.displayAddress.empty() ? d.address : d.displayAddress)));
        m_table->setItem(row, 2, new QTableWidgetItem(EncodeDevModelEx::StatusText(d.status)));
    }
}
