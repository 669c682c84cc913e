#pragma once
// Table model over a caller's row list with a check column 0 keyed by row id: the shared part of
// the view and sequence resource tables. Subclasses give the row count, ids and cell texts.
#include <QList>
#include "modelex.h"
#include "svc_rec_common.h"
#include <vector>
#include <QTableView>

class CheckedRowModel : public ModelEx
{
    Q_OBJECT
public:
    CheckedRowModel(QTableView* view, const QStringList& header, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header of the check column: checks every visible row unless all rows are checked.
    void CheckAllRows();
    QList<COMMON_ID>& CheckedIds() { return m_checked; }

protected:
    virtual int RowTotal() const = 0;
    virtual COMMON_ID RowId(int row) const = 0;
    virtual QString CellText(int row, int column) const = 0;
    // Swaps two rows of the row list (a header sort).
    virtual void SwapRows(int a, int b) = 0;

private:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

private:
    QList<COMMON_ID> m_checked;
};

// The same over a QList of records with an `id` member.
template <class Bean>
class CheckedBeanModel : public CheckedRowModel
{
public:
    CheckedBeanModel(QTableView* view, QList<Bean>* rows, const QStringList& header, QObject* parent)
        : CheckedRowModel(view, header, parent), m_pRows(rows)
    {
    }

protected:
    int RowTotal() const override { return m_pRows ? m_pRows->size() : 0; }
    COMMON_ID RowId(int row) const override { return m_pRows->at(row).id; }
    void SwapRows(int a, int b) override { m_pRows->swapItemsAt(a, b); }
    const Bean& Row(int row) const { return m_pRows->at(row); }

private:
    QList<Bean>* m_pRows = nullptr;
};
