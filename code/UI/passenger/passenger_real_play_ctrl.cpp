/*
 * Builds the 42 px play bar under the counting grid and turns its clicks into signals. Close All
 * and Full Screen are forwarded directly. Layout opens a chooser that is created on first use, and
 * its choice is re-emitted as layout_chosen. SetFullScreen lets the owner keep the checkable
 * button in step when full screen changes elsewhere.
 */
#include "passenger_real_play_ctrl.h"
#include "video_playctrl_layout.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui::PassengerRealPlayCtrl::setupUi(QWidget* bar)
{
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("PassengerRealPlayCtrl"));
    // Height is fixed at 42 px; the width follows the parent.
    bar->resize(824, 42);
    bar->setMinimumHeight(42);
    bar->setMaximumHeight(42);
    bar->setWindowTitle(QString());
    horizontalLayout = new QHBoxLayout(bar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(bar);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout->addWidget(frame);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    verticalLayout->addLayout(gridLayout);
    btnLayout = new QPushButton(frame);
    btnLayout->setObjectName(QStringLiteral("btnLayout"));
    btnLayout->setToolTip(QObject::tr("Layout"));
    gridLayout->addWidget(btnLayout, 0, 0);
    btnCloseAll = new QPushButton(frame);
    btnCloseAll->setObjectName(QStringLiteral("btnCloseAll"));
    btnCloseAll->setToolTip(QObject::tr("Close All Windows"));
    gridLayout->addWidget(btnCloseAll, 0, 1);
    // The spacer pushes the divider and the full-screen button to the right end.
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    label_divider = new QLabel(frame);
    label_divider->setObjectName(QStringLiteral("label_divider"));
    label_divider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    gridLayout->addWidget(label_divider, 0, 3);
    btnFullScreen = new QPushButton(frame);
    btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    btnFullScreen->setCheckable(true);
    gridLayout->addWidget(btnFullScreen, 0, 4);
    for (QPushButton* b : {btnLayout, btnCloseAll, btnFullScreen})
        b->setFocusPolicy(Qt::NoFocus);
}

// setupUi runs first; the widgets then get new object names, and the tooltips are set again
// through this class's tr.
PassengerRealPlayCtrl::PassengerRealPlayCtrl(QWidget* parent)
    : QWidget(parent), ui(new Ui::PassengerRealPlayCtrl)
{
    ui->setupUi(this);
    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnLayout->setObjectName(QStringLiteral("btnLayout"));
    ui->btnCloseAll->setObjectName(QStringLiteral("CloseAll"));
    ui->label_divider->setObjectName(QStringLiteral("PlayCtrlDivider"));
    ui->btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    ui->btnLayout->setToolTip(tr("Layout"));
    ui->btnCloseAll->setToolTip(tr("Close All Windows"));
    ui->btnFullScreen->setCheckable(true);
    ui->btnFullScreen->setToolTip(tr("Full Screen"));
    connect(ui->btnLayout, &QPushButton::clicked, this, &PassengerRealPlayCtrl::OnBtnLayoutClicked);
    connect(ui->btnCloseAll, &QPushButton::clicked, this, &PassengerRealPlayCtrl::sig_closeall);
    connect(ui->btnFullScreen, &QPushButton::clicked, this, &PassengerRealPlayCtrl::sig_fullscreen);
}

// m_pLayout is a child of this widget. Deleting it first also removes it from the child list, so
// the base destructor does not delete it again. ui holds only pointers.
PassengerRealPlayCtrl::~PassengerRealPlayCtrl()
{
    delete m_pLayout;
    delete ui;
}

// Full screen can also change through Escape or the grid, so the owner sets the check state and
// tooltip here rather than relying on the button's own toggle.
void PassengerRealPlayCtrl::SetFullScreen(bool on)
{
    ui->btnFullScreen->setChecked(on);
    ui->btnFullScreen->setToolTip(on ? tr("Exit Full Screen") : tr("Full Screen"));
}

// Created once, hidden, on the first request; its layout choice is forwarded as layout_chosen.
PlayCtrlLayout* PassengerRealPlayCtrl::LayoutChooser()
{
    if (!m_pLayout) {
        m_pLayout = new PlayCtrlLayout(this);
        m_pLayout->hide();
        connect(m_pLayout, &PlayCtrlLayout::OnClickLayout, this, &PassengerRealPlayCtrl::layout_chosen);
    }
    return m_pLayout;
}

// A second click hides an open chooser. Otherwise the chooser is placed in global coordinates with
// its bottom 5 px above the button's top. Example: a button top at global y 900 and a chooser
// height of 200 give y 695.
void PassengerRealPlayCtrl::OnBtnLayoutClicked()
{
    LayoutChooser();
    if (m_pLayout->isVisible()) {
        m_pLayout->hide();
        return;
    }
    const QPoint global = mapToGlobal(ui->btnLayout->mapTo(this, QPoint(0, 0)));
    m_pLayout->move(global.x(), global.y() - m_pLayout->height() - 5);
    m_pLayout->show();
    m_pLayout->raise();
}
