#pragma once
// Paints a disk row: name, a capacity bar in three parts with a marker, and the sum.
#include "device_disk_distribute_row.h"
#include <QList>
#include <QStyledItemDelegate>
#include <QPainter>

class DiskDistributeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DiskDistributeDelegate(QObject* parent = nullptr);

    void SetDiskData(QList<DiskDistributeRow>* rows, QList<int>* assigned);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Pixel widths of the first, second and third parts in a bar W pixels wide (0, 0, 0 for an
    // empty capacity).
    static void PartWidths(const DiskDistributeRow& row, int assigned, int W, int& first, int& second, int& third);
    // Column 2: allocated plus assigned.
    static QString SumText(const DiskDistributeRow& row, int assigned);

private:
    QList<DiskDistributeRow>* m_pRows = nullptr;
    QList<int>* m_pAssigned = nullptr;
};
