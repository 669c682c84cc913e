/*
 * A read-only model over a borrowed alarm list, showing source, type text and time in three
 * columns with no check column. The row count follows the list's size directly, so the list must
 * outlive the model.
 */
#include "alarm_src_dev_modelex.h"
#include "alarmrecord_form.h"

AlarmSrcDevModelEx::AlarmSrcDevModelEx(QTableView* view, QList<CAlarmBean>* alarms, QObject* parent)
    : ModelEx(view, parent)
    , m_pAlarms(alarms)
{
    SetFirstColumnCheckable(false);
    m_listHeader << tr("Alarm Source") << tr("Alarm Type") << tr("Alarm Time");
}

int AlarmSrcDevModelEx::rowCount(const QModelIndex& parent) const
{
    // A flat table: valid parents have no children, and a null list gives no rows.
    return parent.isValid() || !m_pAlarms ? 0 : m_pAlarms->size();
}

int AlarmSrcDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant AlarmSrcDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pAlarms || index.row() >= m_pAlarms->size() || index.column() >= 3)
        return QVariant();
    // Every role except display is left to ModelEx.
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CAlarmBean& a = m_pAlarms->at(index.row());
    switch (index.column()) {
    case 0: return QString::fromStdString(a.sourceName);
    case 1: return AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType);
    // The default branch is column 2 only, since columns of 3 and above were rejected earlier.
    default: return QString::fromStdString(a.alarmTime);
    }
}
