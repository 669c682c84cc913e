#pragma once
// Base of the keyboard page's entry tables: rows are the panel's entries in place, ticked rows
// are kept by keyboard number, the header's check column ticks every shown row.
#include "modelex.h"
#include <QList>
#include <vector>
#include <QTableView>

class KeyboardEntryModelEx : public ModelEx
{
    Q_OBJECT
public:
    explicit KeyboardEntryModelEx(QTableView* view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Header press on column 0: ticks every shown row, or none when every entry was ticked.
    void ToggleAllChecked();

    virtual int EntryCount() const = 0;
    virtual int EntryNumber(int row) const = 0;

    QList<int> m_listChecked;   // ticked keyboard numbers, in ticking order

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

protected:
    virtual void SwapEntries(int a, int b) = 0;
};
