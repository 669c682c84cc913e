/*
 * Declares a read-only two-column model over a list of channel identifiers held elsewhere. The
 * list is read on every call, so the pointer must stay valid while the model is in use.
 */
#pragma once
// Linked-channel table of the alarm-linked view: pane number and channel name.
#include "modelex.h"
#include "svc_types.h"
#include <QList>
#include <QTableView>

class AlarmLinkDevModelEx : public ModelEx
{
    Q_OBJECT
public:
    AlarmLinkDevModelEx(QTableView* view, QList<CHN_ID>* channels, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<CHN_ID>* m_pChannels = nullptr;
};
