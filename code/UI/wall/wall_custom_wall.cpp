/*
 * Builds the row and column dialog: two numeric edits seeded with the current counts and capped at
 * the given maxima, plus OK and Cancel. OK refuses to close while either field is empty and
 * otherwise accepts. The caller then reads the counts back through GetRowCol.
 */
#include "wall_custom_wall.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CustomWall::CustomWall(int rows, int columns, int maxRows, int maxColumns, QWidget* parent) : DialogEx(parent)
{
    resize(300, 243);
    setWindowTitle(tr("Custom"));
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* body = new QWidget(this);
    auto* outer = new QVBoxLayout(body);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(22, 22, 22, 22);
    outer->addSpacing(30);
    auto* form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    form->setHorizontalSpacing(55);
    form->setVerticalSpacing(18);
    oRow = new CustomEdit(body);
    oRow->setObjectName(QStringLiteral("oRow"));
    oRow->setFixedWidth(160);
    oCol = new CustomEdit(body);
    oCol->setObjectName(QStringLiteral("oCol"));
    oCol->setFixedWidth(160);
    form->addRow(new QLabel(tr("Row"), body), oRow);
    form->addRow(new QLabel(tr("Column"), body), oCol);
    outer->addLayout(form);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOk = new QPushButton(tr("OK"), body);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), body);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 30, 0, 0);
    layout->addWidget(body);
    // std::max keeps each limit at least 1, so a maximum of 0 or less still becomes 1.
    oRow->SetNumRange(qulonglong(std::max(1, maxRows)), 1);
    oCol->SetNumRange(qulonglong(std::max(1, maxColumns)), 1);
    // Fields are filled only after their ranges are set.
    oCol->setText(QString::number(columns));
    oRow->setText(QString::number(rows));
    connect(btnOk, &QPushButton::clicked, this, &CustomWall::on_btnOk_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &CustomWall::on_btnCancel_clicked);
}

void CustomWall::GetRowCol(int& rows, int& columns) const
{
    // toInt gives 0 for text that is not a number; the OK check rules out only empty text.
    rows = oRow->text().toInt();
    columns = oCol->text().toInt();
}

void CustomWall::on_btnOk_clicked()
{
    // Empty text would read back as 0 through GetRowCol, so the dialog stays open and a message is
    // shown instead.
    if (oRow->text().isEmpty() || oCol->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The row or column cannot be empty.")));
        return;
    }
    accept();
}

void CustomWall::on_btnCancel_clicked()
{
    reject();
}
