/*
 * Builds the small module tile, an 80 by 80 icon frame centred over a plain-text name, with
 * roundness 8 passed to ModuleTile for the rounded background. The icon value, name and shared
 * style come from the ModuleBtn lookups for the id.
 */
#include "shell_icon_btn.h"
#include "common_def.h"
#include "shell_drag_runner.h"
#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

IconBtn::IconBtn(PAGE_BTN_E id, QWidget* parent)
    : ModuleTile(id, 8, parent)
{
    setObjectName("IconBtn");
    resize(96, 100);
    setMinimumSize(96, 100);
    auto* col = new QVBoxLayout(this);
    col->setObjectName("verticalLayout");
    col->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout");
    row->setSpacing(0);
    row->addStretch();
    m_icon = new QFrame(this);
    m_icon->setObjectName("icon");
    m_icon->setFixedSize(80, 80);
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_icon);
    row->addStretch();
    col->addLayout(row);
    m_name = new QLabel(this);
    m_name->setObjectName("lblName");
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setTextFormat(Qt::PlainText);
    col->addWidget(m_name);

    m_style = ModuleBtn::ButtonStyle(ModuleBtn::GetBtnIcon(id));
    setStyleSheet(m_style);
    m_name->setText(ModuleBtn::GetBtnName(id));
    // Normal, hover and pressed colours in the order of m_colours; the normal one is fully
    // transparent.
    m_colours[0] = QColor(0, 0, 0, 0);
    m_colours[1] = g_colorPalette[2];
    m_colours[2] = g_colorPalette[1];

    QFont font = QApplication::font();
    font.setPixelSize(12);
    const int textWidth = QFontMetrics(font).boundingRect(m_name->text()).width();
    // The tile is at least 10 pixels wider than the wider of the icon and the name measured at 12
    // px: a 120-pixel name gives a minimum width of 130.
    setMinimumWidth(qMax(m_icon->width(), textWidth) + 10);
}

IconBtn::~IconBtn() = default;

