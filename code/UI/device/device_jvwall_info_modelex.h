#pragma once
// Table model of the keyboard's video-wall entries: reads the panel's entry list in place; the
// wall labels are read once per load (ReadLabels) and kept by wall id.
#include "device_keyboard_entry_modelex.h"
#include "svc_rec_keyboard.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QTableView>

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
    // Reads the labels of every entry's wall again (after a load, or a wall or device change).
    void ReadLabels();

protected:
    void SwapEntries(int a, int b) override { m_pList->swapItemsAt(a, b); }

private:
    QString Label(WALL_ID wallId) const;

    QList<CNetKBJVWallInfo>* m_pList = nullptr;
    mutable QHash<WALL_ID, QString> m_labels;
};
