#pragma once
// Table model of the keyboard's video-wall entries: reads the panel's entry list in place and
// keeps the ticked rows by keyboard number.
#include "modelex.h"
#include "svc_rec_keyboard.h"
#include <QList>

class JVWallInfoModelEx : public ModelEx
{
    Q_OBJECT
public:
    JVWallInfoModelEx(QTableView* view, QList<CNetKBJVWallInfo>* entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Header press on column 0: ticks every shown row, or none when every entry was ticked.
    void ToggleAllChecked();
    // "<decoder>-<wall>" of a wall, as the table and the edit dialog show it.
    static QString WallLabel(WALL_ID wallId);

    QList<int> m_listChecked;   // ticked keyboard numbers, in ticking order

public slots:
    void OnChangePos(int a, int b);

private:
    QList<CNetKBJVWallInfo>* m_pList = nullptr;
    QTableView* m_pTableView = nullptr;
};
