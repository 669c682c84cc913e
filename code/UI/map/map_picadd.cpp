/*
 * A tile that shows a centred label between spacers, recolours the label while the pointer is over
 * it, and emits pressAddPic on each mouse press. The press is then passed on to QWidget, so the
 * widget underneath still handles it.
 */
#include "map_picadd.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Label colour while the pointer is outside; the constructor and leaveEvent both apply it.
const char* const kNormalStyle = "color: #93a0b1;";
// Label colour while the pointer is over the tile, applied by enterEvent.
const char* const kHoverStyle = "color:#62a8f6;";
} // namespace

MapPicAdd::MapPicAdd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapPicAdd"));
    resize(200, 114);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_framePic = new QFrame(this);
    m_framePic->setObjectName(QStringLiteral("framePic"));
    outer->addWidget(m_framePic);
    auto* box = new QVBoxLayout(m_framePic);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addSpacerItem(new QSpacerItem(20, 65, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(tr("Add Picture"), m_framePic);
    m_label->setObjectName(QStringLiteral("label"));
    // Plain text, so any string passed to SetText is shown literally and never read as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QLatin1String(kNormalStyle));
    row->addWidget(m_label);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    box->addLayout(row);
    box->addSpacerItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void MapPicAdd::SetText(const QString& text)
{
    m_label->setText(text);
}

void MapPicAdd::mousePressEvent(QMouseEvent* event)
{
    // Emitted before the base handler runs, so receivers hear of the press first.
    emit pressAddPic();
    // Not consumed: the list beneath takes the press as its own click on the add entry.
    QWidget::mousePressEvent(event);
}

void MapPicAdd::enterEvent(QEvent* event)
{
    m_label->setStyleSheet(QLatin1String(kHoverStyle));
    QWidget::enterEvent(event);
}

void MapPicAdd::leaveEvent(QEvent* event)
{
    m_label->setStyleSheet(QLatin1String(kNormalStyle));
    QWidget::leaveEvent(event);
}
