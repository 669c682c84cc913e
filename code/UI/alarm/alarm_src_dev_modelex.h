#pragma once
// Alarm table of the alarm-linked view: source, type and time of each listed alarm.
#include "modelex.h"
#include "svc_rec_alarm.h"
#include <QList>
#include <QTableView>

class AlarmSrcDevModelEx : public ModelEx
{
    Q_OBJECT
public:
    AlarmSrcDevModelEx(QTableView* view, QList<CAlarmBean>* alarms, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<CAlarmBean>* m_pAlarms = nullptr;
};
