#include "view_patrol_model.h"
#include <QTableView>

PatrolModel::PatrolModel(QTableView* view, QList<CPatrolBean>* rows, QObject* parent)
    : ModelEx(view, parent), m_pTableView(view), m_pRows(rows)
{
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Remarks") << tr("Status");
    connect(this, &ModelEx::changePos, this, &PatrolModel::OnChangePos);
}

int PatrolModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int PatrolModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant PatrolModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size() || index.column() >= 4)
        return QVariant();
    const CPatrolBean& v = m_pRows->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 1: return QString::fromStdString(v.name);
        case 2: return QString::fromStdString(v.remark);
        case 3: return v.enabled ? tr("Enabled") : tr("Disabled");
        default: return QString();
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked.contains(v.id) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool PatrolModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const COMMON_ID id = m_pRows->at(index.row()).id;
        if (value.toInt() == 0)
            m_checked.removeOne(id);
        else if (!m_checked.contains(id))
            m_checked.append(id);
        emit dataChanged(index, index);
    }
    return true;
}

void PatrolModel::CheckAllRows()
{
    const bool all = m_pRows && m_checked.size() == m_pRows->size();
    m_checked.clear();
    if (!all && m_pRows) {
        for (int r = 0; r < m_pRows->size(); ++r)
            if (!m_pTableView || !m_pTableView->isRowHidden(r))
                m_checked.append(m_pRows->at(r).id);
    }
    Refresh();
}

void PatrolModel::OnChangePos(int a, int b)
{
    if (!m_pRows || a >= m_pRows->size() || b >= m_pRows->size() || a < 0 || b < 0)
        return;
    m_pRows->swapItemsAt(a, b);
}
