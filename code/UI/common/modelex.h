#pragma once
// Base of the program's table models: header texts, row colours with current and hover row,
// a check-box column 0, sorting by header click through changePos swaps, and a keyword filter.
#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class QTableView;

class ModelEx : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModelEx(QTableView* view = nullptr, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    virtual void FilterRows(const QString& keyword);

    void SetFirstColumnCheckable(bool on);
    void SetHoverRow(int row);
    void SetIpColumn(int column);
    void Refresh();

    // The ticked keys whose rows the view shows (every row without a view), in the order
    // ticked: ticks on rows a filter hides, or of rows no longer listed, are left out.
    template <typename Key, typename KeyOfRow>
    static QList<Key> ShownTicked(const QList<Key>& ticked, int rows, const QTableView* view, KeyOfRow keyOfRow)
    {
        QSet<Key> shown;
        for (int r = 0; r < rows; ++r)
            if (IsRowShown(view, r))
                shown.insert(keyOfRow(r));
        QList<Key> out;
        for (const Key& key : ticked)
            if (shown.contains(key))
                out << key;
        return out;
    }
    static bool IsRowShown(const QTableView* view, int row);

signals:
    // Asks the subclass to swap these two rows of its row list.
    void changePos(int, int);

public slots:
    void OnMouseLeaveView();

protected:
    // Puts the rows in sorted order: order[p] is the present row that goes to position p.
    // By default by changePos swaps; a subclass overrides this, with MovesRows, to move its rows
    // through Swaps without a signal per swap.
    virtual void ReorderRows(const std::vector<int>& order);
    virtual bool MovesRows() const;
    // Calls swap(p, q) for the swaps that put the rows in order: each puts one row into its
    // final place, so at most rows - 1.
    static void Swaps(const std::vector<int>& order, const std::function<void(int, int)>& swap);

    QTableView* m_pView = nullptr;
    bool m_bCheckColumn = true;
    int m_nHoverRow = -1;
    QList<QString> m_listHeader;
    QString m_strFilter;
    int m_nSortColumn = -1;
    int m_nSortOrder = Qt::AscendingOrder;
    int m_nIpColumn = -1;
};
