/*
 * Lists the shares the cloud account has made in a six-column table. RefreshList rebuilds the
 * table and m_listShare together from MyCloudGetShareList, so a table row number is also the index
 * of its share. Clicking the Operation cell of a row withdraws that share through
 * MyCloudUnShareDevice. On success the whole list is reloaded; on failure the error code is shown
 * as text. Slots are connected by object name, so the table and close button names must be in
 * place before connectSlotsByName runs.
 */
#include "device_cloud_share_list.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

DevCloudShareList::DevCloudShareList(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("DevCloudShareList"));
    resize(713, 318);
    setWindowTitle(tr("My Sharing Records"));
    SetTitle(windowTitle());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 22, 22, 22);
    v->addSpacing(30);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    v->addWidget(m_pTable, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_pClose = new QPushButton(tr("Close"), this);
    m_pClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_pClose);
    v->addLayout(buttons);
    // Connects on_tableWidget_cellClicked and on_btnClose_clicked by the names "tableWidget" and
    // "btnClose", so both names must be set before this call.
    QMetaObject::connectSlotsByName(this);
    // The close button is renamed only after the connection is made, so on_btnClose_clicked stays
    // connected under the new name.
    m_pClose->setObjectName(QStringLiteral("btnPublic"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_pTable->setColumnCount(6);
    m_pTable->setHorizontalHeaderLabels({tr("Device Name"), tr("Share To"), tr("User Permissions"), tr("Valid Until"),
                                         tr("Description"), tr("Operation")});
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setMouseTracking(true);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->verticalHeader()->hide();
    // Widths of the first five columns only; the Operation column takes the rest because the last
    // section stretches.
    const int widths[] = {100, 80, 110, 125, 120};
    for (int c = 0; c < 5; ++c)
        m_pTable->setColumnWidth(c, widths[c]);
    RefreshList();
}

void DevCloudShareList::RefreshList()
{
    // The table and m_listShare are emptied together so that, after the loop, row r of the table
    // shows m_listShare[r].
    m_pTable->clearContents();
    m_pTable->setRowCount(0);
    m_listShare.clear();
    std::list<CShareDevInfo> shares;
    CServiceManager::GetInstance()->MyCloudGetShareList(shares);
    for (const CShareDevInfo& s : shares) {
        const int row = m_pTable->rowCount();
        m_pTable->insertRow(row);
        const QString texts[] = {QString::fromStdString(s.devName), QString::fromStdString(s.otherAccount),
                                 QString::fromStdString(s.permission),
                                 QString::fromStdString(CCommonUtil::GetLocalTimeString(s.validUntil)),
                                 QString::fromStdString(s.description), tr("Cancel Sharing")};
        for (int c = 0; c < 6; ++c)
            m_pTable->setItem(row, c, new QTableWidgetItem(texts[c]));
        m_pTable->item(row, 5)->setForeground(QColor(0x33, 0x66, 0xCC));
        m_listShare.append(s);
    }
}

void DevCloudShareList::on_tableWidget_cellClicked(int row, int column)
{
    // Column 5 is Operation. The bounds check keeps row a valid index into m_listShare.
    if (column != 5 || row < 0 || row >= m_listShare.size())
        return;
    const int result = CServiceManager::GetInstance()->MyCloudUnShareDevice(m_listShare.at(row));
    // Zero means the share was withdrawn. Reloading from the service drops its row and rebuilds
    // the row-to-share mapping.
    if (result == 0) {
        RefreshList();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
}

void DevCloudShareList::on_btnClose_clicked()
{
    reject();
}
