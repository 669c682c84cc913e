#pragma once
// Table model of the pop-up message history: kind, time and text, newest first.
#include "modelex.h"
#include "pop_msg.h"
#include <QTableView>

class MsgModel : public ModelEx
{
    Q_OBJECT
public:
    MsgModel(QTableView* view, QList<PopMsg>* messages, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QList<PopMsg>* m_pMessages = nullptr; // not owned
    QTableView* m_pTableView = nullptr;   // not owned
};
