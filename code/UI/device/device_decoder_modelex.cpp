/*
 * Table model over a device list that it holds by pointer but does not own, shown in six columns.
 * The ticked device ids are kept in m_listChecked, not in the list. The owner must call Refresh
 * after changing the list.
 */
#include "device_decoder_modelex.h"
#include "common_def.h"
#include "txt_errcode.h"
#include <QTableView>

DecoderDevModelEx::DecoderDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent)
    : ModelEx(view, parent), m_pListDevice(devices)
{
    // The header order must match the column cases in data().
    m_listHeader << QStringLiteral("√") << tr("Device Name") << tr("IP Address") << tr("Model") << tr("Type") << tr("Status");
    SetIpColumn(2);
}

int DecoderDevModelEx::rowCount(const QModelIndex& parent) const
{
    // A null list gives zero rows.
    return parent.isValid() || !m_pListDevice ? 0 : m_pListDevice->size();
}

int DecoderDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant DecoderDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !m_pListDevice || index.row() >= m_pListDevice->size())
        return QVariant();
    const CDeviceBean& d = m_pListDevice->at(index.row());
    // Only these three status codes count as online. Any other code shows as "Offline(...)" with
    // the text that TxtErrCode gives for that code.
    const bool online = d.status == 0 || d.status == 2014 || d.status == 5095;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return QString();
        case 1: return QString::fromStdString(d.name);
        // The display address is preferred whenever it is non-empty.
        case 2: return QString::fromStdString(d.displayAddress.empty() ? d.address : d.displayAddress);
        case 3: return QString::fromStdString(d.model);
        case 4:
            // Only kinds 128 and 129 of category 1 get a label, so records saved by DevDecoderInfo
            // with kind 130 show an empty type.
            if (d.deviceCategory == 1 && d.deviceKind == 128)
                return QStringLiteral("PMR");
            if (d.deviceCategory == 1 && d.deviceKind == 129)
                return QStringLiteral("TQX");
            return QString();
        case 5:
            return online ? tr("Online") : tr("Offline(%1)").arg(TxtErrCode::GetInstance()->GetEmbeddedText(d.status));
        default: return QVariant();
        }
    }
    if (role == Qt::ForegroundRole)
        return online ? g_colorPalette[7] : g_colorPalette[8];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(d.deviceId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool DecoderDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pListDevice || index.row() >= m_pListDevice->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pListDevice->at(index.row()).deviceId;
        // Values other than Checked or Unchecked change nothing.
        if (value.toInt() == Qt::Unchecked) {
            m_listChecked.removeOne(id);
            emit dataChanged(index, index);
        } else if (value.toInt() == Qt::Checked) {
            // The contains check keeps each id in the list at most once.
            if (!m_listChecked.contains(id))
                m_listChecked.append(id);
            emit dataChanged(index, index);
        }
    }
    return true;
}

void DecoderDevModelEx::ToggleAllChecked()
{
    // "All" means the tick count equals the row count; then the press clears everything, otherwise
    // it ticks every row that is not hidden. For example, 4 devices with 4 ticks get cleared.
    const bool all = m_pListDevice && m_listChecked.size() == m_pListDevice->size();
    m_listChecked.clear();
    if (!all && m_pListDevice)
        for (int r = 0; r < m_pListDevice->size(); ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_listChecked.append(m_pListDevice->at(r).deviceId);
    Refresh();
}

void DecoderDevModelEx::OnChangePos(int a, int b)
{
    // Indices outside the list are ignored; the swap acts on the owner's list directly.
    if (m_pListDevice && a >= 0 && b >= 0 && a < m_pListDevice->size() && b < m_pListDevice->size())
        m_pListDevice->swapItemsAt(a, b);
}

void DecoderDevModelEx::ReorderRows(const std::vector<int>& order)
{
    // Each swap that Swaps produces is applied to the device list through OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool DecoderDevModelEx::MovesRows() const
{
    return true;
}
