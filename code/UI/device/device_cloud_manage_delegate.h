#pragma once
// Delegate of the details window's tables: a separator line under each cell, and rows keep
// their online or offline colour when selected.
#include <QStyledItemDelegate>
#include <QPainter>

class CloudManageDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CloudManageDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
