/*
 * Supplies a QLineEdit as the cell editor. The editor is loaded from the display text, writes back
 * under the edit role and is sized to the cell rectangle.
 */
#include "wall_editdelegate.h"
#include <QLineEdit>

namespace {
constexpr int kMaxLength = 32;
constexpr int kEditorHeight = 30;
}

EditDelegate::EditDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* EditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // An invalid index (negative row or column, or no model) gets no editor, so no edit starts.
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kMaxLength);
    edit->setFixedHeight(kEditorHeight);
    return edit;
}

void EditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Any other editor type is ignored here and in setModelData.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::DisplayRole).toString());
}

void EditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void EditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The editor covers exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}
