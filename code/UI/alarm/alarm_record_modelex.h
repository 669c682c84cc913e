#pragma once
// Table model of the latest-alarm list: newest alarm first.
#include "CServiceManager.h"
#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

class ALarmRecordModelEx : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColLevel,
        ColType,
        ColSource,
        ColDevice,
        ColTime,
        ColCount
    };

    explicit ALarmRecordModelEx(QWidget* parentWidget, QObject* parent = nullptr);

    // Parent and placement reference of the alarm preview windows the list opens.
    QWidget* ParentWidget() const { return m_pParentWidget; }
    void SetParentWidget(QWidget* widget) { m_pParentWidget = widget; }

    void SetAlarms(const QList<CAlarmBean>& alarms);
    const QList<CAlarmBean>& Alarms() const { return m_alarms; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<CAlarmBean> m_alarms;
    QPointer<QWidget> m_pParentWidget;
};
