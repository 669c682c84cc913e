#pragma once
// Paints the device status cells: fold icon and indented names, online and recording icons.
#include <QStyledItemDelegate>
#include <QPainter>

class DevStatusViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DevStatusViewDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
