/*
 * Push button that keeps a normal, a hover and a disabled icon and swaps among them on hover, on
 * leave and on changes to its enabled state. An empty hover or disabled path leaves that icon
 * null, and the hover and state handlers then keep whatever icon is showing.
 */
#include "custom_iconbtn.h"
#include <QEvent>

CustomIconBtn::CustomIconBtn(QWidget* parent)
    : QPushButton(parent)
{
}

void CustomIconBtn::SetIcons(const QString& normal, const QString& hover, const QString& disabled)
{
    // All three images are registered at 24 by 24, each under its own QIcon mode.
    const QSize size(24, 24);
    m_iconNormal = QIcon();
    m_iconNormal.addFile(normal, size, QIcon::Normal, QIcon::Off);
    m_iconHover = QIcon();
    if (!hover.isEmpty())
        m_iconHover.addFile(hover, size, QIcon::Active, QIcon::Off);
    m_iconDisabled = QIcon();
    if (!disabled.isEmpty())
        m_iconDisabled.addFile(disabled, size, QIcon::Disabled, QIcon::Off);
    // Unlike the event handlers, this sets a disabled button with no disabled image to an empty
    // icon.
    setIcon(isEnabled() ? m_iconNormal : m_iconDisabled);
}

void CustomIconBtn::ShowDisabledIfAny()
{
    if (!m_iconDisabled.isNull())
        setIcon(m_iconDisabled);
}

void CustomIconBtn::enterEvent(QEvent* event)
{
    if (isEnabled()) {
        if (!m_iconHover.isNull())
            setIcon(m_iconHover);
    } else {
        ShowDisabledIfAny();
    }
    QPushButton::enterEvent(event);
}

void CustomIconBtn::leaveEvent(QEvent* event)
{
    if (isEnabled())
        setIcon(m_iconNormal);
    else
        ShowDisabledIfAny();
    QPushButton::leaveEvent(event);
}

void CustomIconBtn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            setIcon(m_iconNormal);
        else
            ShowDisabledIfAny();
    }
    QPushButton::changeEvent(event);
}
