/*
 * Builds the channel side panel: a header bar with two right-aligned play buttons above a
 * WallChannelPanel tree that takes the remaining height. Button clicks and the tree's favourite
 * signals are re-emitted as this widget's own signals, so users connect only to WallChnPanel.
 */
#include "wall_chnpanel.h"
#include "wall_channelpanel.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WallChnPanel::WallChnPanel(QWidget* parent) : QWidget(parent)
{
    resize(400, 298);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("ScenePanelFrame"));
    auto* bar = new QHBoxLayout(frame);
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    // The stretch goes before the buttons, so they sit at the right edge of the bar.
    bar->addStretch(1);
    m_pToSel = new QPushButton(frame);
    m_pToSel->setObjectName(QStringLiteral("btnPlayToScreen"));
    m_pToSel->setToolTip(tr("Play on Screen"));
    m_pToAll = new QPushButton(frame);
    m_pToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    m_pToAll->setToolTip(tr("Play on Wall"));
    bar->addWidget(m_pToSel);
    bar->addWidget(m_pToAll);
    layout->addWidget(frame);
    m_pTree = new WallChannelPanel(this);
    m_pTree->setObjectName(QStringLiteral("oGroup"));
    layout->addWidget(m_pTree, 1);

    connect(m_pToSel, &QPushButton::clicked, this, &WallChnPanel::WallToSel);
    connect(m_pToAll, &QPushButton::clicked, this, &WallChnPanel::WallToAll);
    connect(m_pTree, &DevicePanel::open_collect_dialog, this, &WallChnPanel::open_collect_dialog);
    connect(m_pTree, &DevicePanel::del_collect_chn, this, &WallChnPanel::del_collect_chn);
    // This uses the string-based connect because OnShowColFlag is a protected slot, which the
    // pointer-based form cannot name from here. The bool passes through unchanged, so emitting
    // true sets the tree's flag to true.
    connect(this, SIGNAL(hide_chn_col_btn(bool)), m_pTree, SLOT(OnShowColFlag(bool)));
}

WallChnPanel::~WallChnPanel() = default;
