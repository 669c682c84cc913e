/*
 * Paints a contact card: a light grey box whose top edge runs through the middle of the type's
 * picture, with the picture centred on that edge.
 */
#include "shell_custom_draw.h"
#include <QPainter>
#include <QPixmap>
#include <QPaintEvent>

CustomDraw::CustomDraw(QWidget* parent)
    : QWidget(parent)
{
}

void CustomDraw::SetType(int type)
{
    m_type = type;
    update();
}

void CustomDraw::paintEvent(QPaintEvent*)
{
    // Reloaded at every paint. An unknown type leaves the picture null, so h is 0 and the box
    // starts at the top.
    QPixmap pic;
    switch (m_type) {
    case 1: pic.load(":/pic/service/custom_qq.png"); break;
    case 2: pic.load(":/pic/service/custom_wechat.png"); break;
    case 3: pic.load(":/pic/service/custom_hotline.png"); break;
    case 4: pic.load(":/pic/service/custom_support.png"); break;
    default: break;
    }
    const int w = pic.width();
    const int h = pic.height();
    const int W = width();
    const int H = height();
    QPainter p(this);
    p.setPen(QPen(QColor("#EEEEEE")));
    p.drawLine(0, h / 2, W - 1, h / 2);
    p.drawLine(W - 1, h / 2, W - 1, H - 1);
    p.drawLine(W - 1, H - 1, 0, H - 1);
    p.drawLine(0, H - 1, 0, h / 2);
    if (!pic.isNull())
        p.drawPixmap((W - 1) / 2 - w / 2, 0, pic);
}
