#pragma once
// Common base of the tree-model delegates: the two settings every tree delegate accepts.
#include <QStyledItemDelegate>
#include <QObject>
#include <QStyledItemDelegate>

class ParentDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ParentDelegate(QObject* parent = nullptr);

    // Paint a check box in front of each item.
    virtual void SetCheckable(bool checkable) = 0;
    // Second display setting, read by the size hint.
    virtual void SetSizeFlag(bool flag) = 0;
};
