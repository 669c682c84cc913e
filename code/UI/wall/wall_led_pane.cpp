/*
 * Shows one LED text strip as a label inside a movable wall pane, with a small status strip of
 * close, disable and edit buttons pinned to its top-right corner. SetLedInfo writes the record's
 * text, colours and transparency into the label's style sheet, then UpdateFont sizes the text
 * through the cal_RealPointSize signal, whose receiver writes the size back. The buttons and the
 * base class's move signal are turned into led_* signals that carry m_lLedId. Hover, resize and
 * coordinate mode decide what the status strip shows.
 */
#include "wall_led_pane.h"
#include "wall_pane_led_status.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QResizeEvent>

namespace {

// Maps font codes 0 to 3 to four fixed family names; any other code gives an empty string, and
// UpdateFont then keeps the default family.
QString familyOf(int font)
{
    switch (font) {
    case 0: return QStringLiteral("宋体");
    case 1: return QStringLiteral("黑体");
    case 2: return QStringLiteral("楷体");
    case 3: return QStringLiteral("Arial");
    default: return QString();
    }
}

// Turns a transparency percentage into alpha with integer division: 0 gives 255 (opaque), 40 gives
// 255 - 102 = 153, and 100 gives 0.
int alphaOf(int transparency)
{
    return 255 - transparency * 255 / 100;
}

} // namespace

WallLedPane::WallLedPane(int* maxX, int* maxY, QWidget* canvas) : WallPaneBase(maxX, maxY, canvas)
{
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setMouseTracking(true);
    layout->addWidget(m_pLabel);
    resize(400, 144);
    setAutoFillBackground(true);
    // Mouse tracking is set on both the pane and the label, so move events arrive without a button
    // held.
    setMouseTracking(true);
    // The status strip is a child laid over the label; it starts hidden and UpdateStatusStrip
    // decides later when it shows.
    m_pStatus = new WallPaneLedStatus(this);
    connect(m_pStatus->btnClose, &QPushButton::clicked, this, &WallLedPane::OnClose);
    connect(m_pStatus->btnDisable, &QPushButton::clicked, this, &WallLedPane::OnDisable);
    connect(m_pStatus->btnEdit, &QPushButton::clicked, this, &WallLedPane::OnEdit);
    m_pStatus->hide();
    connect(this, &WallPaneBase::pane_moved, this, &WallLedPane::OnLedMoved);
}

void WallLedPane::SetLedInfo(const CVideoWallLEDBean& led)
{
    m_oFont = led.fontInfo;
    QString text = QString::fromStdString(led.content);
    // Each carriage return becomes a line feed so the label breaks lines there.
    text.replace(QChar(13), QChar(10));
    m_pLabel->setText(text);
    // Only the low 24 bits count, written as six zero-padded hex digits: 0xff00 becomes #00ff00.
    const QString color = QStringLiteral("#%1").arg(m_oFont.fontColor & 0xffffff, 6, 16, QLatin1Char('0'));
    // Split below into red, green and blue bytes: 0x102030 gives rgba(16, 32, 48, alpha).
    const int back = led.backColor & 0xffffff;
    m_pLabel->setStyleSheet(QStringLiteral("QLabel{color: %1;background-color: rgba(%2, %3, %4, %5);}")
                                .arg(color)
                                .arg((back >> 16) & 0xff)
                                .arg((back >> 8) & 0xff)
                                .arg(back & 0xff)
                                .arg(alphaOf(led.transparency)));
    // Runs after the style sheet is replaced, so the font size it appends stays in the sheet.
    UpdateFont();
}

void WallLedPane::SetTransparency(const CVideoWallLEDBean& led)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, alphaOf(led.transparency))));
    setPalette(pal);
}

void WallLedPane::SetAlignment(const CVideoWallLEDBean& led)
{
    // Unknown alignH or alignV codes add no flag; alignH 1 with alignV 0 gives AlignHCenter |
    // AlignTop.
    Qt::Alignment a;
    switch (led.fontInfo.alignH) {
    case 0: a |= Qt::AlignLeft; break;
    case 1: a |= Qt::AlignHCenter; break;
    case 2: a |= Qt::AlignRight; break;
    default: break;
    }
    switch (led.fontInfo.alignV) {
    case 0: a |= Qt::AlignTop; break;
    case 1: a |= Qt::AlignVCenter; break;
    case 2: a |= Qt::AlignBottom; break;
    default: break;
    }
    m_pLabel->setAlignment(a);
}

void WallLedPane::SetEnable(bool enabled)
{
    m_bEnabled = enabled;
    // A checked disable button means disabled, which matches OnDisable emitting the inverse of the
    // checked state.
    m_pStatus->btnDisable->setChecked(!enabled);
    // Enabling stops here and leaves the palette and style sheet as they are.
    if (enabled)
        return;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, 51)));
    setPalette(pal);
    m_pLabel->setStyleSheet(
        QStringLiteral("QLabel{color:#6a6a6a;background-color: rgba(0, 0, 0, 80); border: 2px Dashed #6a6a6a}"));
}

void WallLedPane::UpdateFont()
{
    QFont font;
    const QString family = familyOf(m_oFont.font);
    if (!family.isEmpty())
        font.setFamily(family);
    // Size code 7 defers to autoFontSize; any other code goes to the receiver unchanged.
    const int code = m_oFont.fontSize == 7 ? m_oFont.autoFontSize : m_oFont.fontSize;
    double size = 0;
    // The receiver fills size through the reference, so it must run before emit returns; with no
    // receiver size stays 0 and no pixel size is set.
    emit cal_RealPointSize(code, size);
    if (size > 0)
        font.setPixelSize(static_cast<int>(size));
    // Spacing grows with the pixel size: fontSpacing 3 at 20 px adds (3 - 1) * 20 * 0.5 = 20 px
    // between letters, and fontSpacing 1 adds none.
    font.setLetterSpacing(QFont::AbsoluteSpacing, (m_oFont.fontSpacing - 1) * size * 0.5);
    m_pLabel->setFont(font);
    // The size also goes into the style sheet, because a style sheet font rule takes precedence
    // over setFont.
    m_pLabel->setStyleSheet(m_pLabel->styleSheet()
                            + QStringLiteral("QLabel{font-size: %1px;}").arg(static_cast<int>(size)));
}

void WallLedPane::RefreshLayout()
{
    RefreshGeometry();
    UpdateFont();
}

void WallLedPane::UpdateStatusStrip()
{
    // In coordinate mode the strip shows only the pixel area, and it stays visible whether or not
    // the pointer is over the pane.
    if (m_bShowCoord) {
        QRect px(0, 0, -1, -1);
        // The receiver writes the pixel rectangle through the reference; the label shows whatever
        // px holds after the emit.
        emit convert_pos_2_pixel(GetArea(), px);
        m_pStatus->labelArea->setText(QStringLiteral("(X1:%1,Y1:%2),(X2:%3,Y2:%4)")
                                          .arg(px.left())
                                          .arg(px.top())
                                          .arg(px.right())
                                          .arg(px.bottom()));
        m_pStatus->labelArea->show();
        m_pStatus->btnClose->hide();
        m_pStatus->btnEdit->hide();
        m_pStatus->btnDisable->hide();
        m_pStatus->show();
        // The size comes from sizeHint after the children are shown or hidden, and the strip is
        // then pinned to the top-right corner.
        m_pStatus->resize(m_pStatus->sizeHint());
        m_pStatus->move(width() - m_pStatus->width(), 0);
        m_pStatus->show();
        return;
    }
    m_pStatus->labelArea->hide();
    m_pStatus->btnClose->show();
    m_pStatus->btnEdit->show();
    m_pStatus->btnDisable->show();
    m_pStatus->resize(m_pStatus->sizeHint());
    m_pStatus->move(width() - m_pStatus->width(), 0);
    // Outside coordinate mode the buttons show only while the pointer is over the pane.
    m_pStatus->setVisible(m_bHovered);
}

void WallLedPane::OnLedMoved(QRect& area)
{
    emit led_moved(m_lLedId, area);
}

void WallLedPane::OnClose()
{
    emit led_closed(m_lLedId);
}

void WallLedPane::OnEdit()
{
    emit led_edited(m_lLedId);
}

void WallLedPane::OnDisable()
{
    emit led_enabled(m_lLedId, !m_pStatus->btnDisable->isChecked());
}

void WallLedPane::OnShowCoord(bool show)
{
    m_bShowCoord = show;
    UpdateStatusStrip();
}

void WallLedPane::enterEvent(QEvent* event)
{
    // The hover flag is set before the strip update, because UpdateStatusStrip reads it.
    m_bHovered = true;
    UpdateStatusStrip();
    QWidget::enterEvent(event);
}

void WallLedPane::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    UpdateStatusStrip();
    QWidget::leaveEvent(event);
}

void WallLedPane::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, then the strip is re-anchored to the new width.
    QWidget::resizeEvent(event);
    UpdateStatusStrip();
}
