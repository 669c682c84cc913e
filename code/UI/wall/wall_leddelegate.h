#pragma once
// Rows of the LED strip list: the program's table look with a darker separator drawn first.
#include "nofocus_delegate.h"

class WallLedDelegate : public NoFocusDelegate
{
    Q_OBJECT
public:
    explicit WallLedDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
