/*
 * Keeps wall buttons in two ordered lists: m_inView for those shown in the strip and m_overflow
 * for hidden ones. ArrangeButtons moves buttons between the lists until the shown widths fit the
 * strip width less 100 pixels. UpdateMenuActions rebuilds the drop-down from the first twenty
 * hidden buttons whenever that list changes. Picking an entry brings its wall to the front, pushes
 * the first shown button out and emits sig_swichwall.
 */
#include "wall_custommenu.h"
#include "CServiceManager.h"
#include "wall_addwall_btn.h"
#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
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
    frame->setMinimumSize(0, 0);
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
    row->addSpacerItem(new QSpacerItem(184, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pOverflow = new QPushButton(frame);
    m_pOverflow->setObjectName(QStringLiteral("btnWallHideMenuGround"));
    m_pOverflow->setFixedSize(24, 24);
    row->addWidget(m_pOverflow);

    m_pAddDc = new QAction(tr("Add DC Video Wall"), this);
    m_pAddKt = new QAction(tr("Add KT Video Wall"), this);
    m_pAddCard = new QAction(tr("Add Decoding Card Video Wall"), this);
    connect(m_pAddDc, &QAction::triggered, this, &WallCustomMenu::add_wall_dc);
    connect(m_pAddKt, &QAction::triggered, this, &WallCustomMenu::add_wall_kt);
    connect(m_pAddCard, &QAction::triggered, this, &WallCustomMenu::add_wall_card);
    // The add button itself always raises the KT kind.
    connect(m_pAdd, &QPushButton::clicked, this, &WallCustomMenu::add_wall_kt);
    // The three kinds are offered on the strip's context menu.
    addActions({m_pAddDc, m_pAddKt, m_pAddCard});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    m_pDropDown = new QMenu(this);
    m_pDropDown->setObjectName(QStringLiteral("WallChangeMenu"));
    m_pGroup = new QActionGroup(this);
    connect(m_pGroup, &QActionGroup::triggered, this, &WallCustomMenu::OnTriggeredAction);
    // Stays hidden until ArrangeButtons sends a button out.
    m_pOverflow->hide();
    // Seeded from the initial 753 width until the first resizeEvent.
    m_nWidth = width();
    m_lCurWallId = -1;
}

WallCustomMenu::~WallCustomMenu() = default;

QList<QAction*> WallCustomMenu::AddActions() const
{
    return {m_pAddDc, m_pAddKt, m_pAddCard};
}

void WallCustomMenu::AddWallButton(WallAddWallBtn* button)
{
    m_pButtonLayout->addWidget(button);
    // New buttons go to the front of the shown list, so the oldest shown ones are the first to
    // overflow.
    m_inView.prepend(button);
    button->show();
    ArrangeButtons();
}

void WallCustomMenu::RemoveWallButton(WallAddWallBtn* button)
{
    m_pButtonLayout->removeWidget(button);
    // A button in neither list only leaves the layout.
    if (!m_inView.removeOne(button)) {
        if (!m_overflow.removeOne(button))
            return;
        // Only a hidden button has a drop-down entry, so only that case rebuilds the menu.
        UpdateMenuActions();
    }
    ArrangeButtons();
    // If the removed button was the current wall, the signal names the first shown wall; with
    // nothing shown, nothing is emitted.
    if (!m_inView.isEmpty() && button->GetWallInfo().wallId == m_lCurWallId)
        emit sig_swichwall(m_inView.first()->GetWallInfo());
}

void WallCustomMenu::RemoveWidget(WallAddWallBtn* button)
{
    m_pButtonLayout->removeWidget(button);
}

void WallCustomMenu::Clear()
{
    m_inView.clear();
    m_overflow.clear();
    // The buttons are not hidden, deleted or taken from the layout; only the lists and the
    // drop-down are emptied.
    UpdateMenuActions();
}

void WallCustomMenu::Refresh()
{
    UpdateMenuActions();
    ArrangeButtons();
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
    // The add button and the three add actions follow one permission query; any non-zero answer
    // shows them.
    const bool canConfig = CServiceManager::GetInstance()->SessionQueryUserPermission(7) != 0;
    m_pAdd->setVisible(canConfig);
    for (QAction* a : AddActions())
        a->setVisible(canConfig);
}

void WallCustomMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Stored before rearranging, since ArrangeButtons measures against m_nWidth.
    m_nWidth = event->size().width();
    ArrangeButtons();
}

void WallCustomMenu::ArrangeButtons()
{
    // Shown buttons may use the width minus 100, e.g. 753 wide leaves 653.
    const int room = m_nWidth - 100;
    // Every pass moves one button; a size hint that changes between passes cannot make it loop.
    const int most = 2 * (m_inView.size() + m_overflow.size()) + 1;
    // With 3 shown and 2 hidden buttons, at most 11 passes run before the function stops.
    for (int moves = 0; moves < most; ++moves) {
        int sum = 0;
        for (WallAddWallBtn* b : qAsConst(m_inView)) {
            // adjustSize brings each width in line with its size hint before summing.
            b->adjustSize();
            sum += b->width();
        }
        // Too wide: the last shown button goes out, or the one before it when the last is the
        // current wall and at least two are shown.
        if (!m_inView.isEmpty() && sum > room) {
            int out = m_inView.size() - 1;
            if (m_inView.at(out)->GetWallInfo().wallId == m_lCurWallId && m_inView.size() >= 2)
                --out;
            WallAddWallBtn* gone = m_inView.takeAt(out);
            gone->hide();
            // Prepended, so the first hidden button is the one most recently sent out and the
            // first to come back.
            m_overflow.prepend(gone);
            m_pOverflow->show();
            UpdateMenuActions();
            continue;
        }
        // Everything fits and nothing is hidden, so the overflow button hides and arranging ends.
        if (m_overflow.isEmpty()) {
            m_pOverflow->hide();
            return;
        }
        WallAddWallBtn* back = m_overflow.first();
        // The first hidden button returns only if its last width still fits, e.g. room 653, sum
        // 600 and width 60 leave it hidden.
        if (sum + back->width() > room)
            return;
        back->show();
        m_overflow.removeFirst();
        m_inView.prepend(back);
        UpdateMenuActions();
    }
}

void WallCustomMenu::UpdateMenuActions()
{
    m_pDropDown->clear();
    // Old slot actions leave the group and are deleted later rather than at once, so the action
    // whose trigger OnTriggeredAction is still handling stays valid.
    for (QAction*& a : m_slots) {
        if (!a)
            continue;
        m_pGroup->removeAction(a);
        a->deleteLater();
        a = nullptr;
    }
    // Only the first 20 hidden buttons get an entry, e.g. 25 hidden give 20 entries and the last 5
    // cannot be picked from the menu.
    const int n = std::min<int>(m_overflow.size(), kMenuSlots);
    for (int i = 0; i < n; ++i) {
        // Owned by the strip, so that clearing the drop-down never deletes an action in use.
        auto* a = new QAction(QString::fromStdString(m_overflow.at(i)->GetWallInfo().name), this);
        m_slots[i] = a;
        m_pDropDown->addAction(a);
        m_pGroup->addAction(a);
    }
    m_pOverflow->setMenu(m_pDropDown);
}

void WallCustomMenu::OnTriggeredAction(QAction* action)
{
    int index = -1;
    // Matched only against slots in use; an action from an earlier rebuild leaves index -1 and
    // nothing happens.
    for (int i = 0; i < std::min<int>(m_overflow.size(), kMenuSlots); ++i)
        if (m_slots[i] == action)
            index = i;
    if (index < 0)
        return;
    WallAddWallBtn* chosen = m_overflow.takeAt(index);
    if (!m_inView.isEmpty()) {
        WallAddWallBtn* first = m_inView.takeFirst();
        m_overflow.prepend(first);
        first->hide();
    }
    m_inView.prepend(chosen);
    chosen->show();
    // Copied before rearranging, which can send chosen back out when it alone is too wide; the
    // signal carries this copy.
    const CVideoWallInfo wall = chosen->GetWallInfo();
    UpdateMenuActions();
    ArrangeButtons();
    emit sig_swichwall(wall);
}
