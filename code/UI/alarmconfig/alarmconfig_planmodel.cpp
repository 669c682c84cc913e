#include "alarmconfig_planmodel.h"
#include <QTableView>

AlarmConfigPlanModel::AlarmConfigPlanModel(QTableView* view, QList<CAlarmPlanInfo>* plans, QObject* parent)
    : ModelEx(view, parent), m_pPlans(plans)
{
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Time Template") << tr("Status");
    connect(this, &ModelEx::changePos, this, &AlarmConfigPlanModel::OnChangePos);
}

int AlarmConfigPlanModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pPlans->size();
}

int AlarmConfigPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant AlarmConfigPlanModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pPlans->size())
        return QVariant();
    const CAlarmPlanInfo& plan = m_pPlans->at(index.row());
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        return m_listChecked.contains(plan.planId) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    case 0: return QString();
    case 1: return QString::fromStdString(plan.name);
    case 2: {
        CPlanTemplateInfo info;
        if (CServiceManager::GetInstance()->TempGetInfo(plan.templateId, info) != 0)
            return QString();
        return QString::fromStdString(info.name);
    }
    case 3: return plan.enabled != 0 ? tr("Enabled") : tr("Disabled");
    default: return QVariant();
    }
}

bool AlarmConfigPlanModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_pPlans->size() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    const long long id = m_pPlans->at(index.row()).planId;
    if (value.toInt() == 0)
        m_listChecked.removeOne(id);
    else
        m_listChecked.append(id);
    emit dataChanged(index, index);
    return true;
}

void AlarmConfigPlanModel::OnChangePos(int a, int b)
{
    if (a >= 0 && b >= 0 && a < m_pPlans->size() && b < m_pPlans->size())
        m_pPlans->swapItemsAt(a, b);
}

void AlarmConfigPlanModel::CheckAll()
{
    if (m_listChecked.size() != m_pPlans->size()) {
        m_listChecked.clear();
        for (int row = 0; row < m_pPlans->size(); ++row)
            if (!m_pView || !m_pView->isRowHidden(row))
                m_listChecked.append(m_pPlans->at(row).planId);
    } else {
        m_listChecked.clear();
    }
    Refresh();
}
