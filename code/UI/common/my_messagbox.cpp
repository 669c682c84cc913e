/*
 * Builds a frameless modal box with an icon, a wrapped plain-text label and two buttons, and asks
 * questions through it. ShowMessage reuses one lazily created shared box and flags it busy while
 * it waits; a call made during that wait gets a temporary box that copies the owner and screen
 * width. SetMessage sets the texts and centres the box on the owner's screen, and mouse presses
 * and moves drag it.
 */
#include "my_messagbox.h"
#include "uiseam.h"
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Created on the first GetInstance call and freed only by DelInstance.
MyMessagBox* MyMessagBox::s_instance = nullptr;
bool MyMessagBox::s_instanceBusy = false;

MyMessagBox::MyMessagBox(QWidget* parent) : DialogEx(parent)
{
    resize(317, 180);
    setMinimumHeight(171);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(9, 9, 9, 9);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addItem(new QSpacerItem(321, 30, QSizePolicy::Expanding, QSizePolicy::Fixed));

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    left->setContentsMargins(20, 0, 0, 0);
    m_icon = new QPushButton(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    left->addWidget(m_icon);
    left->addStretch();
    auto* right = new QVBoxLayout();
    right->setContentsMargins(17, 10, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    right->addWidget(m_label);
    right->addStretch();
    body->addLayout(left);
    body->addLayout(right);
    outer->addLayout(body);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 0, 30, 10);
    buttons->addStretch();
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setFixedSize(70, 25);
    buttons->addWidget(m_btnOK);
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);

    setWindowTitle(tr("Message"));
    // Binds on_btnOK_clicked and on_btnCancel_clicked while the buttons are still named btnOK and
    // btnCancel; the renames below come after, so the connections stay.
    QMetaObject::connectSlotsByName(this);

    m_icon->setObjectName(QStringLiteral("PopIcon"));
    m_btnOK->setObjectName(QStringLiteral("btnOk"));
    m_label->setObjectName(QStringLiteral("Poplabel"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    // Return answers with the button drawn as the default: the icon and the title bar's
    // buttons never take the focus from it.
    m_icon->setFocusPolicy(Qt::NoFocus);
    m_icon->setAutoDefault(false);
    m_btnOK->setDefault(true);
}

void MyMessagBox::showEvent(QShowEvent* event)
{
    DialogEx::showEvent(event);
    // Set again on each show so that Return accepts even when the shared box is reused.
    m_btnOK->setDefault(true);
    m_btnOK->setFocus(Qt::ActiveWindowFocusReason);
}

MyMessagBox* MyMessagBox::GetInstance()
{
    if (!s_instance)
        s_instance = new MyMessagBox(nullptr);
    return s_instance;
}

void MyMessagBox::DelInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

int MyMessagBox::ShowMessage(MSG_BOX_TYPE_E type, const QString& text)
{
    // Runs first in both cases because a temporary box copies the shared box's owner and screen
    // width.
    MyMessagBox* shared = GetInstance();
    if (s_instanceBusy) {
        // The shared box is still asking: this question gets a box of its own
        // instead of re-entering the running exec() and replacing its text.
        MyMessagBox own(nullptr);
        own.m_owner = shared->m_owner;
        own.m_screenWidth = shared->m_screenWidth;
        own.SetMessage(type, text);
        return UiSeam::Ask(&own, type, text);
    }
    // Any ShowMessage reached before UiSeam::Ask returns sees the flag and takes the branch above.
    s_instanceBusy = true;
    shared->SetMessage(type, text);
    const int result = UiSeam::Ask(shared, type, text);
    s_instanceBusy = false;
    return result;
}

void MyMessagBox::SetMainFrame(QWidget* owner, int screenWidth)
{
    m_owner = owner;
    m_screenWidth = screenWidth;
}

void MyMessagBox::SetMessage(int type, const QString& text)
{
    m_label->setText(text);
    if (type == MSG_BOX_YES_NO) {
        m_btnOK->setText(tr("Yes"));
        m_btnCancel->setText(tr("No"));
    } else {
        m_btnOK->setText(tr("OK"));
        m_btnCancel->setText(tr("Cancel"));
    }
    // Only MSG_BOX_OK hides Cancel; Yes/No and OK/Cancel show both.
    m_btnCancel->setVisible(type != MSG_BOX_OK);

    if (!m_owner)
        return;
    layout()->activate(); // take the size the new text asks for before centring
    const QScreen* screen = m_owner->screen();
    if (!screen)
        return;
    const QRect a = screen->availableGeometry();
    int x = a.left() + (a.width() - width()) / 2;
    const int y = a.top() + (a.height() - height()) / 2;
    // With the cursor past m_screenWidth on a screen starting at x 0, the box is centred as on a
    // second screen beginning at m_screenWidth: for 1920, an available width of 1920 and a box 317
    // wide, x = 1920 + 801 = 2721.
    if (QCursor::pos().x() > m_screenWidth && a.left() == 0)
        x = m_screenWidth + (a.width() - width()) / 2;
    move(x, y);
}

void MyMessagBox::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->pos();
    QWidget::mousePressEvent(event);
}

void MyMessagBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(pos() + event->pos() - m_pressPos);
    QWidget::mouseMoveEvent(event);
}

void MyMessagBox::on_btnOK_clicked()
{
    accept();
}

void MyMessagBox::on_btnCancel_clicked()
{
    reject();
}
