#include "alarm_record_modelex.h"
#include "alarmrecord_form.h"
#include <QColor>

namespace {
const char* const kLevelColours[] = {"#FF0000", "#FA4209", "#FF7800", "#FEAD10", "#FFCE39"};
}

ALarmRecordModelEx::ALarmRecordModelEx(QWidget* parentWidget, QObject* parent)
    : QAbstractTableModel(parent), m_pParentWidget(parentWidget)
{
}

void ALarmRecordModelEx::SetAlarms(const QList<CAlarmBean>& alarms)
{
    beginResetModel();
    m_alarms = alarms;
    endResetModel();
}

int ALarmRecordModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_alarms.size();
}

int ALarmRecordModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant ALarmRecordModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_alarms.size())
        return QVariant();
    const CAlarmBean& a = m_alarms.at(index.row());
    const bool levelKnown = a.level >= 0 && a.level <= 4;
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case ColLevel:
            return levelKnown ? tr("Level %1").arg(a.level + 1) : QString();
        case ColType:
            return AlarmRecordForm::GetAlarmTypeText(static_cast<ALARM_TYPE_E>(a.alarmType), a.subType);
        case ColSource:
            return QString::fromStdString(a.sourceName);
        case ColDevice:
            return QString::fromStdString(a.sourceDeviceName);
        case ColTime:
            return QString::fromStdString(a.alarmTime);
        default:
            return QVariant();
        }
    }
    if (role == Qt::ForegroundRole && index.column() == ColLevel && levelKnown)
        return QColor(QLatin1String(kLevelColours[a.level]));
    return QVariant();
}

QVariant ALarmRecordModelEx::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColLevel: return tr("Alarm Level");
    case ColType: return tr("Alarm Type");
    case ColSource: return tr("Alarm Source");
    case ColDevice: return tr("Device");
    case ColTime: return tr("Alarm Time");
    default: return QVariant();
    }
}
