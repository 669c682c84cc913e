#pragma once
// Delegate of the managed cloud device table: rows keep their status colour when selected, and
// the Operation column gets the four row buttons.
#include "nofocus_delegate.h"

class DecodeManagerViewEx;

class DecodeCloudDelegate : public NoFocusDelegate
{
    Q_OBJECT
public:
    explicit DecodeCloudDelegate(DecodeManagerViewEx* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    DecodeCloudDelegate(DecodeManagerViewEx* view, int buttonColumn);

private:
    DecodeManagerViewEx* m_pView = nullptr;
    int m_nButtonColumn = 7;
};
