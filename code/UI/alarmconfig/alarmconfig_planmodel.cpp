/*
 * Four-column plan model over a list owned by the page. Text builds each cell on demand: the name,
 * the time template's name looked up through the service, or the status. Column 0 and any unknown
 * column give an empty QVariant.
 */
#include "alarmconfig_planmodel.h"
#include <QTableView>

AlarmConfigPlanModel::AlarmConfigPlanModel(QTableView* view, QList<CAlarmPlanInfo>* plans, QObject* parent)
    : AlarmConfigCheckModel(view, parent), m_pPlans(plans)
{
    // "√" heads column 0, the tick column.
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Time Template") << tr("Status");
}

int AlarmConfigPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant AlarmConfigPlanModel::Text(int row, int column) const
{
    const CAlarmPlanInfo& plan = m_pPlans->at(row);
    switch (column) {
    case 1: return QString::fromStdString(plan.name);
    case 2: {
        CPlanTemplateInfo info;
        // Looked up from the service each time the cell is read; a failed lookup shows an empty
        // cell.
        if (CServiceManager::GetInstance()->TempGetInfo(plan.templateId, info) != 0)
            return QString();
        return QString::fromStdString(info.name);
    }
    // Any nonzero value counts as Enabled.
    case 3: return plan.enabled != 0 ? tr("Enabled") : tr("Disabled");
    default: return QVariant();
    }
}
