/*
 * Shows a list of channel identifiers, reached through a pointer, as a two-column table with no
 * check column. The first column is the row's window number. The second is the channel name,
 * looked up from the service manager each time it is displayed.
 */
#include "alarm_link_dev_modelex.h"
#include "CServiceManager.h"

AlarmLinkDevModelEx::AlarmLinkDevModelEx(QTableView* view, QList<CHN_ID>* channels, QObject* parent)
    : ModelEx(view, parent)
    , m_pChannels(channels)
{
    SetFirstColumnCheckable(false);
    m_listHeader << tr("Window") << tr("Video Channel");
}

int AlarmLinkDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pChannels ? 0 : m_pChannels->size();
}

int AlarmLinkDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AlarmLinkDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pChannels || index.row() >= m_pChannels->size() || index.column() >= 2)
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    if (index.column() == 0)
        return index.row() + 1;
    CChannelBean chn;
    // A non-zero code from the lookup shows an empty name.
    if (CServiceManager::GetInstance()->GetChnInfo(m_pChannels->at(index.row()), chn) != 0)
        return QString();
    return QString::fromStdString(chn.name);
}
