/*
 * SearchEditBox shows a grey italic hint while empty and unfocused, swaps it for an empty plain
 * entry on focus, and brings it back when focus leaves it empty; m_hintShown tells the two states
 * apart. SearchEdit lays the box and a reset button in a frame and turns every text change into
 * input_changed, with an empty string while the hint shows.
 */
#include "common_search_edit.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QFocusEvent>

namespace {
const char* const kHintStyle = "QLineEdit{color: #4d5766; font: italic;border-style:outset;border-width:0;}";
const char* const kEntryStyle = "QLineEdit{border-style:outset;border-width:0;}";
} // namespace

SearchEditBox::SearchEditBox(QWidget* parent) : QLineEdit(parent)
{
    ShowHint();
}

void SearchEditBox::ShowHint()
{
    // Set before setText so the textChanged this causes is reported by SearchEdit as empty, not as
    // the hint text.
    m_hintShown = true;
    setText(tr("Enter Keywords"));
    setStyleSheet(QString::fromLatin1(kHintStyle));
    // Dropping focus means the next focus-in clears the hint before the user types.
    clearFocus();
}

void SearchEditBox::focusInEvent(QFocusEvent* e)
{
    if (m_hintShown) {
        m_hintShown = false;
        setText(QString());
        setStyleSheet(QString::fromLatin1(kEntryStyle));
    }
    QLineEdit::focusInEvent(e);
}

void SearchEditBox::focusOutEvent(QFocusEvent* e)
{
    // Typed text is kept; only an empty box gets the hint back.
    if (!m_hintShown && text().isEmpty()) {
        m_hintShown = true;
        setText(tr("Enter Keywords"));
        setStyleSheet(QString::fromLatin1(kHintStyle));
    }
    QLineEdit::focusOutEvent(e);
}

SearchEdit::SearchEdit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchEdit"));
    resize(134, 25);
    setMinimumHeight(25);
    setMaximumHeight(25);

    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(2, 0, 2, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("SearchFrame"));
    m_frame->setMinimumHeight(22);
    m_frame->setMaximumHeight(22);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Plain);
    m_outerLayout->addWidget(m_frame);

    m_frameLayout = new QHBoxLayout(m_frame);
    m_frameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_frameLayout->setSpacing(0);
    m_frameLayout->setContentsMargins(0, 0, 3, 0);

    m_lineEdit = new SearchEditBox(m_frame);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_lineEdit->setMinimumHeight(20);
    m_lineEdit->setMaximumHeight(20);
    m_frameLayout->addWidget(m_lineEdit);

    m_btnReset = new QPushButton(m_frame);
    m_btnReset->setObjectName(QStringLiteral("btnReset"));
    m_btnReset->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_btnReset->setFocusPolicy(Qt::StrongFocus);
    m_btnReset->setToolTip(tr("Reset"));
    m_frameLayout->addWidget(m_btnReset);

    // Runs while the button is still named btnReset so on_btnReset_clicked gets connected; the
    // name changes only afterwards.
    QMetaObject::connectSlotsByName(this);
    m_btnReset->setObjectName(QStringLiteral("ResetBtn"));
    m_lineEdit->ShowHint();
    // Connected after the hint is shown, so building the widget emits no input_changed.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &SearchEdit::onEditChanged);
}

void SearchEdit::ClearInput()
{
    m_lineEdit->ShowHint();
}

void SearchEdit::on_btnReset_clicked()
{
    m_lineEdit->ShowHint();
}

void SearchEdit::onEditChanged(QString str)
{
    emit input_changed(m_lineEdit->IsHintShown() ? QString() : str);
}
