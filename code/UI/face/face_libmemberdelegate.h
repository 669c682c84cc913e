#pragma once
// Delegate of the member table: paints the edit and delete icons of the operation column.
#include "nofocus_delegate.h"

class FaceLibMemberViewEx;

class FaceLibMemberDelegate : public NoFocusDelegate
{
    Q_OBJECT
public:
    FaceLibMemberDelegate(QObject* parent, FaceLibMemberViewEx* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FaceLibMemberViewEx* m_pView = nullptr;
};
