#pragma once
// Base of the alarm configuration list models: a tick in column 0 kept by row id, ticking all
// shown rows from the header, and header sorting through row swaps.
#include "modelex.h"
#include <QList>
#include <vector>

class QTableView;

class AlarmConfigCheckModel : public ModelEx
{
    Q_OBJECT
public:
    explicit AlarmConfigCheckModel(QTableView* view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Ticks every row the view shows, or unticks all when every row is ticked.
    void CheckAll();

    QList<qint64> m_listChecked;   // ids of the ticked rows, in the order ticked

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

protected:
    virtual int Rows() const = 0;
    virtual qint64 IdAt(int row) const = 0;
    virtual void SwapRows(int a, int b) = 0;
    // Text of a cell of an existing row in a column after the tick.
    virtual QVariant Text(int row, int column) const = 0;
};
