#pragma once
// Paints the rows of the recording file tree.
#include <QStyledItemDelegate>
#include <QPainter>

class QTreeView;

class FileTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    FileTreeDelegate(QTreeView* view, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Heading rows: fold mark and text.
    void DrawFoldRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    QTreeView* m_pView = nullptr;
};
