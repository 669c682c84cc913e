#pragma once
// Cell painter of the alarm history table: the level as text beside a badge in its colour, and
// the preview icon.
#include "nofocus_delegate.h"
#include "svc_rec_alarm.h"
#include <QList>
#include <QPainter>

class AlarmRecordHistoryViewEx;

class AlarmHistoryDelegate : public NoFocusDelegate
{
    Q_OBJECT
public:
    AlarmHistoryDelegate(int rowHeight, AlarmRecordHistoryViewEx* view, QList<CAlarmBean>* records,
                         QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    AlarmRecordHistoryViewEx* m_pView = nullptr;
    QList<CAlarmBean>* m_pRecords = nullptr;
};
