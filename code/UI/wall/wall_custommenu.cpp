#include "wall_custommenu.h"
#include "CServiceManager.h"
#include "wall_addwall_btn.h"
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WallCustomMenu::WallCustomMenu(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WallCustomMenu"));
    resize(753, 40);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frameWallOperateground"));
    layout->addWidget(frame);
    auto* outer = new QHBoxLayout(frame);
    outer->setObjectName(QStringLiteral("horizontalLayout_6"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setSpacing(6);
    row->setContentsMargins(-1, -1, 6, -1);
    outer->addLayout(row);
    m_pButtonLayout = new QHBoxLayout;
    m_pButtonLayout->setObjectName(QStringLiteral("Wallbtnlayout"));
    m_pButtonLayout->setSpacing(0);
    row->addLayout(m_pButtonLayout);
    m_pAdd = new QPushButton(frame);
    m_pAdd->setObjectName(QStringLiteral("btnAddWallgroud"));
    m_pAdd->setToolTip(tr("Add KT Video Wall"));
    row->addWidget(m_pAdd);
    row->addStretch(1);

    m_pAddDc = new QAction(tr("Add DC Video Wall"), this);
    m_pAddKt = new QAction(tr("Add KT Video Wall"), this);
    m_pAddCard = new QAction(tr("Add Decoding Card Video Wall"), this);
    connect(m_pAddDc, &QAction::triggered, this, &WallCustomMenu::add_wall_dc);
    connect(m_pAddKt, &QAction::triggered, this, &WallCustomMenu::add_wall_kt);
    connect(m_pAddCard, &QAction::triggered, this, &WallCustomMenu::add_wall_card);
    connect(m_pAdd, &QPushButton::clicked, this, &WallCustomMenu::add_wall_kt);
    // The three kinds are offered on the strip's context menu.
    addActions({m_pAddDc, m_pAddKt, m_pAddCard});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

WallCustomMenu::~WallCustomMenu() = default;

QList<QAction*> WallCustomMenu::AddActions() const
{
    return {m_pAddDc, m_pAddKt, m_pAddCard};
}

void WallCustomMenu::AddWallButton(WallAddWallBtn* button)
{
    m_pButtonLayout->addWidget(button);
    m_buttons.append(button);
    button->show();
}

void WallCustomMenu::RemoveWallButton(WallAddWallBtn* button)
{
    m_pButtonLayout->removeWidget(button);
    if (!m_buttons.removeOne(button))
        return;
    if (!m_buttons.isEmpty() && button->GetWallInfo().wallId == m_lCurWallId)
        emit sig_swichwall(m_buttons.first()->GetWallInfo());
}

void WallCustomMenu::RemoveWidget(WallAddWallBtn* button)
{
    m_pButtonLayout->removeWidget(button);
}

void WallCustomMenu::Clear()
{
    m_buttons.clear();
}

void WallCustomMenu::Refresh()
{
    for (WallAddWallBtn* b : m_buttons)
        b->AdjustSize();
}

void WallCustomMenu::SetCurrentWall(WALL_ID wallId)
{
    m_lCurWallId = wallId;
}

void WallCustomMenu::HideAddButton()
{
    m_pAdd->hide();
}

void WallCustomMenu::UpdateByPermission()
{
    const bool canConfig = CServiceManager::GetInstance()->SessionQueryUserPermission(7) != 0;
    m_pAdd->setVisible(canConfig);
    for (QAction* a : AddActions())
        a->setVisible(canConfig);
}
