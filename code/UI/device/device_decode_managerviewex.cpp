/*
 * Hit-tests and highlights the four row buttons that a delegate paints. Paint stores each row's
 * cell through SetRowButtonState. Mouse moves turn the pointer's offset from that cell into a
 * button number, kept per row and read back by GetRowButtonIcon. Presses on a button emit that
 * button's signal.
 */
#include "device_decode_managerviewex.h"
#include <QMouseEvent>

namespace {
// Indexed by kind 0 to 3; kNormal holds the same buttons in the same order.
const char* const kActive[] = {":/pic/button/dev_edit_active.png", ":/pic/button/dev_cfg_active.png",
                               ":/pic/button/dev_remote_active.png", ":/pic/button/dev_restart_active.png"};
const char* const kNormal[] = {":/pic/button/dev_edit_normal.png", ":/pic/button/dev_cfg_normal.png",
                               ":/pic/button/dev_remote_normal.png", ":/pic/button/dev_restart_normal.png"};
bool ValidRow(int row)
{
    return row >= 0 && row < DecodeManagerViewEx::kMaxRows;
}
} // namespace

DecodeManagerViewEx::DecodeManagerViewEx(QWidget* parent) : TableViewEx(parent)
{
    // Tracking makes mouseMoveEvent arrive without a pressed button, which the hover highlight
    // needs.
    setMouseTracking(true);
}

void DecodeManagerViewEx::SetRowButtonState(const QRect& rect, const QModelIndex& index)
{
    if (index.isValid() && ValidRow(index.row()))
        m_rectButtons[index.row()] = rect;
}

QString DecodeManagerViewEx::GetRowButtonIcon(int row, int kind) const
{
    if (kind < 0 || kind > 3)
        return QString();
    // The state stores kind + 1, with 0 meaning no button, so kind 0 is active when the state is
    // 1.
    const bool active = ValidRow(row) && m_nButtonState[row] == kind + 1;
    return QString::fromLatin1(active ? kActive[kind] : kNormal[kind]);
}

QRect DecodeManagerViewEx::ButtonCell(const QModelIndex& index) const
{
    return ValidRow(index.row()) ? m_rectButtons[index.row()] : visualRect(index);
}

// Button k covers the open interval (32k, 32k+24). For example, x = 40 returns 2, x = 28 falls in
// a gap and returns 0, and x = 0 returns 0.
int DecodeManagerViewEx::ButtonAt(int x)
{
    for (int k = 0; k < 4; ++k)
        if (x > k * 32 && x < k * 32 + 24)
            return k + 1;
    return 0;
}

void DecodeManagerViewEx::mousePressEvent(QMouseEvent* event)
{
    TableViewEx::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    // Column 8 is accepted as well as 7, and presses do nothing while the buttons are disabled.
    if (!index.isValid() || (index.column() != 7 && index.column() != 8) || !m_bButtonsEnabled)
        return;
    // The offset is measured from the cell where the buttons were last drawn, and that cell falls
    // back to visualRect past kMaxRows.
    switch (ButtonAt(event->pos().x() - ButtonCell(index).left())) {
    case 1: emit sigDevEdit(); break;
    case 2: emit sigOpenCfgDlg(); break;
    case 3: emit sigRemote(); break;
    case 4: emit sigRestart(); break;
    default: break;
    }
}

void DecodeManagerViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    TableViewEx::mouseReleaseEvent(event);
}

void DecodeManagerViewEx::mouseMoveEvent(QMouseEvent* event)
{
    TableViewEx::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const int row = index.row();
    // Moving to another row clears the old row's state, so at most one row shows an active image.
    if (row != m_nHoverRow) {
        if (ValidRow(m_nHoverRow))
            m_nButtonState[m_nHoverRow] = 0;
        m_nHoverRow = row;
    }
    const QRect r = ButtonCell(index);
    const int kind = ButtonAt(event->pos().x() - r.left());
    // The pointer must be strictly between the cell's top and bottom and over a button zone.
    const bool inside = (index.column() == 7 || index.column() == 8) && event->pos().y() > r.top()
        && event->pos().y() < r.bottom() && kind != 0;
    if (ValidRow(row))
        m_nButtonState[row] = inside && m_bButtonsEnabled ? kind : 0;
    setCursor(inside && m_bButtonsEnabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The tooltip appears only over a button while the buttons are disabled.
    viewport()->setToolTip(inside && !m_bButtonsEnabled ? tr("No Rights") : QString());
    viewport()->update(visualRect(index));
}

void DecodeManagerViewEx::leaveEvent(QEvent* event)
{
    TableViewEx::leaveEvent(event);
    if (ValidRow(m_nHoverRow))
        m_nButtonState[m_nHoverRow] = 0;
}
