#pragma once
// Rows of the client configuration tree: coloured background, fold icon on groups, 24 px high.
#include <QStyledItemDelegate>
#include <QPainter>

class SysConfigTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SysConfigTreeDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
