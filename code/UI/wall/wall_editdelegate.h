/*
 * Declares a QItemDelegate that overrides the four editor hooks: making the editor, filling it
 * from the model, writing it back and placing it. The view calls these hooks around each cell
 * edit.
 */
#pragma once
// Single-line text editor for table cells (at most 32 characters).
#include <QItemDelegate>

class EditDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit EditDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
