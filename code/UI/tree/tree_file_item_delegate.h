#pragma once
// Paints the rows of the recording-file trees: channel rows and recording rows with a two-line
// time range, storage icon, playing mark and play button.
#include "common_parent_delegate.h"
#include <QPainter>

class FileItemDelegate : public ParentDelegate
{
    Q_OBJECT
public:
    FileItemDelegate(bool checkable, bool sizeFlag, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void SetCheckable(bool checkable) override { m_checkable = checkable; }
    void SetSizeFlag(bool flag) override { m_sizeFlag = flag; }

    bool IsCheckable() const { return m_checkable; }
    bool SizeFlag() const { return m_sizeFlag; }

private:
    bool m_checkable = false;
    bool m_sizeFlag = false;
};
