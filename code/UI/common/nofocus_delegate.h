#pragma once
// Item delegate of the program's tables: no focus frame, the model's text colour on selected
// rows and a separator line under every cell.
#include <QStyledItemDelegate>
#include <QModelIndex>
#include <QObject>
#include <QPainter>
#include <QSize>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

class NoFocusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NoFocusDelegate(QObject* parent = nullptr, int rowHeight = 100);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    int m_nHeight = 100; // row height hint
};
