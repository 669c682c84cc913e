#pragma once
// Table model of the keyboard's video-wall entries: reads the panel's entry list in place.
#include "device_keyboard_entry_modelex.h"
#include "svc_rec_keyboard.h"
#include <QList>

class JVWallInfoModelEx : public KeyboardEntryModelEx
{
    Q_OBJECT
public:
    JVWallInfoModelEx(QTableView* view, QList<CNetKBJVWallInfo>* entries, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int EntryCount() const override { return m_pList ? m_pList->size() : 0; }
    int EntryNumber(int row) const override { return m_pList->at(row).kbNo; }

    // "<decoder>-<wall>" of a wall, as the table and the edit dialog show it.
    static QString WallLabel(WALL_ID wallId);

protected:
    void SwapEntries(int a, int b) override { m_pList->swapItemsAt(a, b); }

private:
    QList<CNetKBJVWallInfo>* m_pList = nullptr;
};
