#pragma once
// Cells of the latest-alarm table: a bottom line under every cell, the level as text beside a
// square in its colour, and the Preview icon.
#include "svc_rec_alarm.h"
#include <QList>
#include <QStyledItemDelegate>
#include <QPainter>

class AlarmRecordViewEx;

class AlarmDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    AlarmDelegate(AlarmRecordViewEx* view, QList<CAlarmBean>* alarms, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    AlarmRecordViewEx* m_pView = nullptr;
    QList<CAlarmBean>* m_pAlarms = nullptr;
};
