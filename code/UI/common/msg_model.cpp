/*
 * Shows a caller-owned list of PopMsg as a table of kind, time and text, in the list's own order.
 */
#include "msg_model.h"

MsgModel::MsgModel(QTableView* view, QList<PopMsg>* messages, QObject* parent)
    : ModelEx(view, parent)
    , m_pMessages(messages)
    , m_pTableView(view)
{
    m_listHeader << tr("Type") << tr("Time") << tr("Msg");
}

int MsgModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pMessages ? 0 : m_pMessages->size();
}

int MsgModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant MsgModel::data(const QModelIndex& index, int role) const
{
    // Checks the row against the list first, so a view asking after the list shrank gets an empty
    // value.
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model() || !m_pMessages
        || index.row() >= m_pMessages->size())
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const PopMsg& msg = m_pMessages->at(index.row());
    switch (index.column()) {
    case 0:
        // Type 0 reads Alarm, 1 to 3 Message, and any other type leaves the cell empty.
        if (msg.type == 0)
            return tr("Alarm");
        if (msg.type >= 1 && msg.type <= 3)
            return tr("Message");
        return QVariant();
    case 1:
        return msg.time;
    case 2:
        return msg.text;
    default:
        return QVariant();
    }
}

bool MsgModel::setData(const QModelIndex&, const QVariant&, int)
{
    return true;
}
