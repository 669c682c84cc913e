#pragma once
// Delegate of the encoding device table: draws the four row buttons of column 7.
#include "nofocus_delegate.h"

class DecodeManagerViewEx;

class DecodeDelegate : public NoFocusDelegate
{
    Q_OBJECT
public:
    explicit DecodeDelegate(DecodeManagerViewEx* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DecodeManagerViewEx* m_pView = nullptr;
};
