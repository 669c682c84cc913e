/*
 * Frameless tool-window dialog that draws its own DialogTitle inside a 1-pixel margin and handles
 * moving, resizing and maximising itself. The title bar's signals drive maximise or restore and
 * close. Mouse moves near an edge choose a resize region while no button is held, and resize from
 * that region while the left button is down. Resizing is switched off on showing when the
 * horizontal policy is fixed or the minimum size equals the maximum size.
 */
#include "dialog_ex.h"
#include "dialog_title.h"
#include <QMouseEvent>
#include <QPushButton>

DialogEx::DialogEx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogBK"));
    // No BypassWindowManagerHint: on X11 it leaves the dialog without keyboard focus.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setContentsMargins(1, 1, 1, 1);
    // Mouse tracking delivers moves with no button held, which FindRegion needs in order to change
    // the cursor on hover.
    setMouseTracking(true);

    m_titleBar = new DialogTitle(this);
    m_titleBar->move(1, 1);
    connect(m_titleBar, &DialogTitle::maxWdtSig, this, &DialogEx::OnMaxWindow);
    connect(m_titleBar, &DialogTitle::closeWdtSig, this, &DialogEx::OnCloseWindow);
}

DialogEx::~DialogEx()
{
    delete m_titleBar;
    m_titleBar = nullptr;
}

void DialogEx::SetTitle(const QString& title)
{
    // Kept as the window title too: showing writes the window title into the title bar.
    setWindowTitle(title);
    m_titleBar->SetTitle(title);
}

void DialogEx::SetResizable(bool resizable)
{
    m_resizable = resizable;
    m_titleBar->SetMaxButtonVisible(false);
}

void DialogEx::OnMaxWindow()
{
    if (m_resizable) {
        if (!m_maximized) {
            // The normal geometry is saved before maximising. On restore it is applied after
            // showNormal, so the saved rectangle is the final one.
            m_normalGeometry = geometry();
            m_maximized = true;
            setContentsMargins(0, 0, 0, 0);
            showMaximized();
        } else {
            m_maximized = false;
            setContentsMargins(1, 1, 1, 1);
            showNormal();
            setGeometry(m_normalGeometry);
        }
        // Keeps the title bar's own maximised state in step, since mouseMoveEvent and the
        // title-bar drag both read it.
        m_titleBar->SetMaximized(m_maximized);
        m_titleBar->SetMaxButtonChecked(m_maximized);
    }
    repaint();
}

void DialogEx::OnCloseWindow()
{
    // Restores first, so the dialog closes in its normal state with the margin and the flag reset
    // for the next showing.
    if (m_maximized)
        OnMaxWindow();
    reject();
}

void DialogEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QDialog::mousePressEvent(event);
}

void DialogEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QDialog::mouseReleaseEvent(event);
}

void DialogEx::mouseMoveEvent(QMouseEvent* event)
{
    // No resizing or cursor change while maximised.
    if (m_titleBar->IsMaximized())
        return;
    // While no button is held, hover chooses the region; during a drag the region chosen before
    // the press stays fixed.
    if (!m_pressed)
        FindRegion(event->globalPos());
    else
        ResizeTo(event->globalPos());
    QDialog::mouseMoveEvent(event);
}

void DialogEx::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QDialog::leaveEvent(event);
}

QPoint DialogEx::GlobalTopLeft() const
{
    // A top-level window's geometry is already in screen coordinates; an embedded one is mapped.
    return isWindow() ? geometry().topLeft() : mapToGlobal(QPoint(0, 0));
}

void DialogEx::FindRegion(const QPoint& g)
{
    const QPoint tl = GlobalTopLeft();
    const int L = tl.x(), T = tl.y();
    const int R = L + width() - 1, B = T + height() - 1;
    // Each edge band runs from 2 pixels outside to 4 pixels inside; for example, with the left
    // edge at x 100, x 98 to 104 counts as left.
    const bool left = g.x() >= L - 2 && g.x() <= L + 4;
    const bool right = g.x() >= R - 4 && g.x() <= R + 2;
    const bool top = g.y() >= T - 2 && g.y() <= T + 4;
    const bool bottom = g.y() >= B - 4 && g.y() <= B + 2;

    Region region = RegionNone;
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners are tested first, so they win over single edges.
    if (top && left) {
        region = RegionTopLeft;
        shape = Qt::SizeFDiagCursor;
    } else if (bottom && right) {
        region = RegionBottomRight;
        shape = Qt::SizeFDiagCursor;
    } else if (bottom && left) {
        region = RegionBottomLeft;
        shape = Qt::SizeBDiagCursor;
    } else if (top && right) {
        region = RegionTopRight;
        shape = Qt::SizeBDiagCursor;
    } else if (left) {
        region = RegionLeft;
        shape = Qt::SizeHorCursor;
    } else if (right) {
        region = RegionRight;
        shape = Qt::SizeHorCursor;
    } else if (top) {
        region = RegionTop;
        shape = Qt::SizeVerCursor;
    } else if (bottom) {
        region = RegionBottom;
        shape = Qt::SizeVerCursor;
    }
    // A dialog that is not resizable, or has a fixed size, gets no region, so ResizeTo does
    // nothing.
    if (!m_resizable || minimumSize() == maximumSize()) {
        region = RegionNone;
        shape = Qt::ArrowCursor;
    }
    m_region = region;
    setCursor(shape);
}

void DialogEx::ResizeTo(const QPoint& g)
{
    if (m_region == RegionNone)
        return;
    const QPoint tl = GlobalTopLeft();
    const int L = tl.x(), T = tl.y();
    const int R = L + width() - 1, B = T + height() - 1;
    // R and B are the last pixel inside the dialog. The dragged edge is put 1 pixel beyond the
    // pointer.
    int l = L, t = T, r = R, b = B;
    switch (m_region) {
    case RegionTop: t = g.y() - 1; break;
    case RegionBottom: b = g.y() + 1; break;
    case RegionLeft: l = g.x() - 1; break;
    case RegionRight: r = g.x() + 1; break;
    case RegionTopLeft: t = g.y() - 1; l = g.x() - 1; break;
    case RegionTopRight: t = g.y() - 1; r = g.x() + 1; break;
    case RegionBottomLeft: b = g.y() + 1; l = g.x() - 1; break;
    case RegionBottomRight: b = g.y() + 1; r = g.x() + 1; break;
    case RegionNone: return;
    }
    // Width 301 for a right drag with L 100 and pointer x 399 (r 400). A width not strictly
    // between the minimum and maximum puts l back at L. For left drags that keeps the old width;
    // right drags pass r to resize, which QWidget bounds by the minimum and maximum width.
    const int w = r + 1 - l;
    if (!(minimumWidth() < w && w < maximumWidth()))
        l = L;
    const int h = b + 1 - t;
    if (!(minimumHeight() < h && h < maximumHeight()))
        t = T;
    resize(r + 1 - l, b + 1 - t);
    // Moving after the resize makes the top-left corner follow a dragged left or top edge.
    move(l, t);
}

void DialogEx::resizeEvent(QResizeEvent* event)
{
    // A maximised dialog's title bar fills the top 30 pixels; otherwise it is inset by the 1-pixel
    // frame.
    if (m_maximized)
        m_titleBar->setGeometry(0, 0, width(), 30);
    else
        m_titleBar->setGeometry(1, 1, width() - 2, 30);
    QDialog::resizeEvent(event);
}

void DialogEx::showEvent(QShowEvent* event)
{
    m_titleBar->SetTitle(windowTitle());
    // Checked on every showing; a fixed policy or equal minimum and maximum turns resizing off and
    // hides the maximise button.
    if (sizePolicy().horizontalPolicy() == QSizePolicy::Fixed || minimumSize() == maximumSize()) {
        m_resizable = false;
        m_titleBar->SetMaxButtonVisible(false);
    }
    // The plain widget's handling: the dialog is not centred over its parent.
    QWidget::showEvent(event);
}
