/*
 * A push button whose click runs its own menu at the button's lower-left corner.
 */
#include "device_batch_menu.h"
#include <QMenu>

DevBatchMenu::DevBatchMenu(QWidget* parent) : QPushButton(parent), m_pMenu(new QMenu(this))
{
    connect(this, &QPushButton::clicked, this, &DevBatchMenu::popupMenu);
}

void DevBatchMenu::popupMenu()
{
    m_pMenu->exec(mapToGlobal(QPoint(0, height())));
}
