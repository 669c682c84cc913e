/*
 * Builds the "Window Info" dialog, where a wall window's left, top, width and height are typed as
 * plain numbers. The constructor copies the size limits once, treating a null pointer as 0, and
 * sets the starting ranges of the four edits. Any text change emits sig_AreaChanged with the
 * rectangle built so far. Leaving the X or Y edit tightens the width or height range to what still
 * fits. OK accepts only when all four fields are filled and the window ends inside the maximum
 * size.
 */
#include "wall_screen_info.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WallScreenInfo::WallScreenInfo(int* minWidth, int* minHeight, int* maxWidth, int* maxHeight, QWidget* parent)
    : DialogEx(parent), m_nMinWidth(minWidth ? *minWidth : 0), m_nMinHeight(minHeight ? *minHeight : 0),
      m_nMaxWidth(maxWidth ? *maxWidth : 0), m_nMaxHeight(maxHeight ? *maxHeight : 0)
{
    resize(361, 246);
    setWindowTitle(tr("Window Info"));
    SetResizable(false);
    auto* body = new QWidget(this);
    auto* outer = new QGridLayout(body);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(10);
    outer->setContentsMargins(20, 10, 20, 10);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 5, 5, 5);
    auto field = [&](int row, const char* name, const QString& text, CustomEdit*& edit, const char* editName) {
        auto* label = new QLabel(text, body);
        label->setObjectName(QLatin1String(name));
        edit = new CustomEdit(body);
        edit->setObjectName(QLatin1String(editName));
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    };
    field(0, "lab_X", tr("X Coordinate"), edit_X, "edit_X");
    field(1, "lab_Y", tr("Y Coordinate"), edit_Y, "edit_Y");
    field(2, "lab_Width", tr("Width"), edit_Width, "edit_Width");
    field(3, "lab_Height", tr("Height"), edit_Height, "edit_Height");
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setContentsMargins(0, 0, 5, 0);
    buttons->addStretch(1);
    btnOk = new QPushButton(tr("OK"), body);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), body);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setMinimumHeight(28);
    btnCancel->setMinimumHeight(28);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    outer->addLayout(grid, 1, 0);
    outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    outer->addLayout(buttons, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 30, 0, 0);
    layout->addWidget(body);

    // X is limited to max width minus min width, and never below 0, so a window of minimum width
    // still fits. For example, a max of 1920 and a min of 100 allow X from 0 to 1820.
    edit_X->SetNumRange(qulonglong(std::max(0, m_nMaxWidth - m_nMinWidth)), 0);
    edit_Y->SetNumRange(qulonglong(std::max(0, m_nMaxHeight - m_nMinHeight)), 0);
    edit_Width->SetNumRange(qulonglong(std::max(0, m_nMaxWidth)), qulonglong(std::max(0, m_nMinWidth)));
    edit_Height->SetNumRange(qulonglong(std::max(0, m_nMaxHeight)), qulonglong(std::max(0, m_nMinHeight)));
    for (CustomEdit* e : {edit_X, edit_Y, edit_Width, edit_Height})
        connect(e, &QLineEdit::textChanged, this, &WallScreenInfo::OnTextChanged);
    connect(edit_X, &QLineEdit::editingFinished, this, &WallScreenInfo::OnStartXEditFinished);
    connect(edit_Y, &QLineEdit::editingFinished, this, &WallScreenInfo::OnStartYEditFinished);
    connect(btnOk, &QPushButton::clicked, this, &WallScreenInfo::on_btnOk_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &WallScreenInfo::on_btnCancel_clicked);
}

void WallScreenInfo::SetArea(const QRect& area)
{
    // Width is shown as right minus left. GetArea builds its rectangle from two corner points, so
    // a rectangle made there, such as x 10 and width 100 with right() at 110, shows 100 again.
    edit_X->setText(QString::number(area.left()));
    edit_Y->setText(QString::number(area.top()));
    edit_Width->setText(QString::number(area.right() - area.left()));
    edit_Height->setText(QString::number(area.bottom() - area.top()));
}

void WallScreenInfo::GetArea(QRect& area) const
{
    // toInt gives 0 for text it cannot parse, so a bad field counts as zero and is not rejected.
    const int x = edit_X->text().toInt(), y = edit_Y->text().toInt();
    area = QRect(QPoint(x, y), QPoint(x + edit_Width->text().toInt(), y + edit_Height->text().toInt()));
}

void WallScreenInfo::OnStartXEditFinished()
{
    // The width bound shrinks to the room left right of X but never drops below the minimum width.
    // With max 1920, min 100 and X 1900, the room is 20, so the bound becomes 100, and OK later
    // rejects 1900 + 100 > 1920.
    edit_Width->SetNumRange(qulonglong(std::max(m_nMinWidth, m_nMaxWidth - edit_X->text().toInt())),
                            qulonglong(std::max(0, m_nMinWidth)));
}

void WallScreenInfo::OnStartYEditFinished()
{
    edit_Height->SetNumRange(qulonglong(std::max(m_nMinHeight, m_nMaxHeight - edit_Y->text().toInt())),
                             qulonglong(std::max(0, m_nMinHeight)));
}

void WallScreenInfo::OnTextChanged()
{
    // While any field is empty, listeners receive this degenerate rectangle at the origin instead
    // of a partial one.
    QRect area(QPoint(0, 0), QPoint(0, 0));
    if (!edit_X->text().isEmpty() && !edit_Y->text().isEmpty() && !edit_Width->text().isEmpty()
        && !edit_Height->text().isEmpty())
        GetArea(area);
    // The signal passes a reference to this local rectangle, which is valid only during the emit.
    emit sig_AreaChanged(area);
}

void WallScreenInfo::on_btnOk_clicked()
{
    if (edit_X->text().isEmpty() || edit_Y->text().isEmpty() || edit_Width->text().isEmpty()
        || edit_Height->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please complete the settings.")));
        return;
    }
    // The window must end at or inside the maximum size. With max width 1920, X 1800 and width 120
    // pass because they sum to exactly 1920, while width 121 shows the range message.
    if (edit_X->text().toInt() + edit_Width->text().toInt() <= m_nMaxWidth
        && edit_Y->text().toInt() + edit_Height->text().toInt() <= m_nMaxHeight) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Width/height exceeds the range.")));
}

void WallScreenInfo::on_btnCancel_clicked()
{
    reject();
}
