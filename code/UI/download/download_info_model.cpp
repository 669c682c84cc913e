/*
 * Table model over a task row list it does not own: the row count follows that list's size and
 * there are always eight columns. The check state of column 0 is looked up in a list of task ids,
 * not kept per row. Other roles go to ModelEx.
 */
#include "download_info_model.h"
#include "download_record_delegate.h"
#include <QTableView>

DownloadInfoModel::DownloadInfoModel(QTableView* view, QList<DownloadTaskRow*>* rows)
    : ModelEx(view, nullptr)
    , m_pRows(rows)
    , m_pTable(view)
{
    m_pDelegate = new RecordDownloadDelegate(rows, this);
    if (view)
        view->setItemDelegate(m_pDelegate);
    // One empty header per column, matching columnCount.
    for (int i = 0; i < 8; ++i)
        m_listHeader.append(QString());
}

int DownloadInfoModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int DownloadInfoModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant DownloadInfoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return QVariant();
    if (role == Qt::CheckStateRole && index.column() == 0)
        return QVariant(m_listChecked.contains(int(m_pRows->at(index.row())->task.taskId)) ? 2 : 0);
    return ModelEx::data(index, role);
}

bool DownloadInfoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Other roles and columns are accepted unchanged and still return true.
    if (role != Qt::CheckStateRole || index.column() != 0 || !m_pRows || index.row() >= m_pRows->size())
        return true;
    const int id = int(m_pRows->at(index.row())->task.taskId);
    if (value == QVariant(0))
        m_listChecked.removeOne(id);
    else if (value == QVariant(2))
        m_listChecked.append(id);
    else
        return true;
    emit dataChanged(index, index, {});
    return true;
}

void DownloadInfoModel::CheckAll()
{
    const int ticked = m_listChecked.size();
    const int rows = rowCount();
    m_listChecked.clear();
    // Example: 3 of 5 ticked gives 3 != 5, so every shown row gets ticked; with 5 of 5 the list
    // stays cleared. Rows hidden in the view are skipped.
    if (ticked != rows)
        for (int r = 0; r < rows; ++r)
            if (!m_pTable || !m_pTable->isRowHidden(r))
                m_listChecked.append(int(m_pRows->at(r)->task.taskId));
    Refresh();
}
