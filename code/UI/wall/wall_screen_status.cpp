/*
 * Builds a wall window's title strip. A black frame at most 16 pixels high holds a plain-text
 * label on the left, then a stretch, then three 16 by 16 buttons: edit, lock and close. The
 * buttons get no text or icon here, and object names are their only marks. The outer layout has no
 * margins or spacing, so the frame fills the widget's width.
 */
#include "wall_screen_status.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WallScreenStatus::WallScreenStatus(QWidget* parent) : QWidget(parent)
{
    resize(376, 194);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setMaximumHeight(16);
    m_frame->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    // The left margin of 22 leaves room in front of the label, and the other sides have none.
    row->setContentsMargins(22, 0, 0, 0);
    labelArea = new QLabel(m_frame);
    // Plain text makes the label show any markup in a window name as literal characters.
    labelArea->setTextFormat(Qt::PlainText);
    row->addWidget(labelArea);
    row->addStretch(1);
    auto button = [this](QSizePolicy::Policy policy) {
        auto* b = new QPushButton(m_frame);
        b->setMinimumSize(16, 16);
        b->setMaximumSize(16, 16);
        b->setSizePolicy(policy, policy);
        return b;
    };
    // Edit gets a fixed size policy and lock and close get preferred, but equal minimum and
    // maximum sizes hold all three at 16 by 16.
    btnEdit = button(QSizePolicy::Fixed);
    btnLock = button(QSizePolicy::Preferred);
    btnClose = button(QSizePolicy::Preferred);
    row->addWidget(btnEdit);
    row->addWidget(btnLock);
    row->addWidget(btnClose);
    outer->addWidget(m_frame);
    btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    btnLock->setObjectName(QStringLiteral("LockIcon"));
    btnEdit->setObjectName(QStringLiteral("EditIcon"));
    labelArea->setObjectName(QStringLiteral("labelWndNo"));
}
