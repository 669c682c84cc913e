/*
 * Builds the LED strip title bar in code. It is a black frame fixed at 20 pixels high, holding a
 * centred plain-text label followed by disable, edit and close buttons of 16 by 16 pixels, laid
 * out in that order with 2-pixel spacing. Only the disable button is checkable, so it keeps an
 * on/off state. The object names set at the end are what style sheet selectors such as #CloseBtn3
 * can match.
 */
#include "wall_pane_led_status.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WallPaneLedStatus::WallPaneLedStatus(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WallPaneLedStatus"));
    setMinimumSize(0, 20);
    // 16777215 is Qt's QWIDGETSIZE_MAX, so the height is pinned at 20 while the width stays free.
    setMaximumSize(16777215, 20);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFixedHeight(20);
    m_frame->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    labelArea = new QLabel(m_frame);
    labelArea->setAlignment(Qt::AlignCenter);
    labelArea->setTextFormat(Qt::PlainText);
    btnDisable = new QPushButton(m_frame);
    btnEdit = new QPushButton(m_frame);
    btnClose = new QPushButton(m_frame);
    for (QPushButton* b : {btnDisable, btnEdit, btnClose})
        b->setFixedSize(16, 16);
    row->addWidget(labelArea);
    row->addWidget(btnDisable);
    row->addWidget(btnEdit);
    row->addWidget(btnClose);
    grid->addWidget(m_frame, 0, 0);
    btnDisable->setCheckable(true);
    btnDisable->setObjectName(QStringLiteral("DisableIcon"));
    btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    btnEdit->setObjectName(QStringLiteral("EditIcon"));
    labelArea->setObjectName(QStringLiteral("labelWndNo"));
}
