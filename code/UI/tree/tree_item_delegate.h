#pragma once
// Paints organisation, device and channel rows of a TreeModel: 28-pixel rows with check box,
// node image, elided text and hover buttons.
#include "common_parent_delegate.h"
#include <QPainter>

class TreeItemDelegate : public ParentDelegate
{
    Q_OBJECT
public:
    TreeItemDelegate(bool checkable, bool sizeFlag, bool showLines, bool alwaysShowButtons,
                     QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void SetCheckable(bool checkable) override { m_checkable = checkable; }
    void SetSizeFlag(bool flag) override { m_sizeFlag = flag; }

    bool IsCheckable() const { return m_checkable; }
    bool SizeFlag() const { return m_sizeFlag; }

private:
    bool m_showLines = false;
    bool m_checkable = false;
    bool m_sizeFlag = false;
    bool m_alwaysShowButtons = false;
};

// Image of a resource path, loaded once.
QPixmap TreePixmap(const QString& path);
