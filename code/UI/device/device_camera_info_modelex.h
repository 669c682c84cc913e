/*
 * Declares a keyboard-entry table model that reads and reorders a caller-owned QList of camera
 * entries through a pointer.
 */
#pragma once
// Table model of the keyboard's camera entries: reads the panel's entry list in place.
#include "device_keyboard_entry_modelex.h"
#include "svc_rec_keyboard.h"
#include <QList>
#include <QMap>
#include <QTableView>

class CameraInfoModelEx : public KeyboardEntryModelEx
{
    Q_OBJECT
public:
    CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* entries, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int EntryCount() const override { return m_pList ? m_pList->size() : 0; }
    int EntryNumber(int row) const override { return m_pList->at(row).kbNo; }

protected:
    // Swaps items in the caller's own list, so reordering rows in the model changes the panel's
    // data too.
    void SwapEntries(int a, int b) override { m_pList->swapItemsAt(a, b); }

private:
    QList<CNetKBCameraInfo>* m_pList = nullptr;
    QMap<int, QString> m_mapStream;
};
