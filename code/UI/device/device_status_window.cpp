#include "device_status_window.h"
#include "CServiceManager.h"
#include "device_encode_modelex.h"
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

CStatusWindow::CStatusWindow(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("CStatusWindow"));
    resize(900, 546);
    setWindowTitle(tr("Status"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 40, 10, 10);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setHorizontalHeaderLabels({tr("Name"), tr("IP Address"), tr("Status")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table);
}

void CStatusWindow::RefreshStatus()
{
    m_table->setRowCount(0);
    std::list<long long> ids;
    if (CServiceManager::GetInstance()->DevGetDeviceList(0, ids) != 0)
        return;
    for (long long id : ids) {
        CDeviceBean d;
        if (CServiceManager::GetInstance()->DevGetElement(id, d) != 0)
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(d.name)));
        m_table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(d.displayAddress.empty() ? d.address : d.displayAddress)));
        m_table->setItem(row, 2, new QTableWidgetItem(EncodeDevModelEx::StatusText(d.status)));
    }
}
