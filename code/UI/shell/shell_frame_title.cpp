/*
 * Builds the 60-pixel title bar: a system-menu button, the product name, icon and window buttons,
 * and the module tab widget beneath them. Settings from CServiceManager decide the name, which
 * buttons appear, and how the menus are built. Most clicks are turned into signals for the window
 * to handle. Dragging the bar moves the top-level window unless it is maximised.
 */
#include "shell_frame_title.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "shell_about_dlg.h"
#include "shell_custom_tab_widget.h"
#include "shell_customer_service_dlg.h"
#include "shell_module_access.h"
#include "shell_module_btn.h"
#include "uiseam.h"
#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPushButton* iconButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

FrameTitle::FrameTitle(QWidget* parent)
    : QWidget(parent)
{
    // Height is pinned to 60 by the minimum and maximum, so only the width from resize can change.
    resize(857, 60);
    setMinimumHeight(60);
    setMaximumHeight(60);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_frame = new QFrame(this);
    m_frame->setObjectName("MainFrameTitle");
    outer->addWidget(m_frame);
    auto* row = new QHBoxLayout(m_frame);
    row->setSpacing(20);
    row->setContentsMargins(0, 0, 5, 0);
    m_menuBtn = new QPushButton(m_frame);
    m_menuBtn->setObjectName("FrameMenu");
    m_menuBtn->setToolTip(tr("System Menu"));
    m_menuBtn->setFixedSize(131, 60);
    m_menuBtn->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_menuBtn);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    row->addLayout(col, 1);
    auto* controls = new QHBoxLayout;
    controls->addStretch();
    m_appName = new QLabel(m_frame);
    m_appName->setObjectName("lblAppName");
    m_appName->setTextFormat(Qt::PlainText);
    controls->addWidget(m_appName);
    controls->addStretch();
    m_userBtn = iconButton(m_frame, "FrameUser", tr("Switch User"));
    m_lockBtn = iconButton(m_frame, "FrameLock", tr("Lock"));
    m_manualBtn = iconButton(m_frame, "FrameManual", tr("User Manual"));
    m_serviceBtn = iconButton(m_frame, "FrameService", QString());
    m_minBtn = iconButton(m_frame, "FrameMin", QString());
    m_maxBtn = iconButton(m_frame, "FrameMaxRestore", QString());
    m_maxBtn->setCheckable(true);
    m_closeBtn = iconButton(m_frame, "FrameClose", QString());
    for (QPushButton* b : {m_userBtn, m_lockBtn, m_manualBtn, m_serviceBtn})
        controls->addWidget(b);
    controls->addSpacing(10);
    for (QPushButton* b : {m_minBtn, m_maxBtn, m_closeBtn})
        controls->addWidget(b);
    col->addLayout(controls);
    col->addStretch();
    // Made without a parent; adding it to the column layout parents it to m_frame.
    m_tabs = new CCustomTabWidget(nullptr);
    col->addWidget(m_tabs);

    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(900, info);
    CServiceManager::GetInstance()->GetSysConfig(901, m_language);
    const QString product = QString::fromStdString(info.strProductName);
    m_userManual = info.nUserManual;
    m_appName->setText(tr("%1 Video Management Software").arg(product));

    m_actSwitchDevice = new QAction(tr("Switch Device"), this);
    m_actLock = new QAction(tr("Lock"), this);
    m_actSwitchUser = new QAction(tr("Switch User"), this);
    m_actExit = new QAction(tr("Exit"), this);
    // Actions 0 to 15 are indexed by PAGE_BTN_E value, and OnActionClick maps a sender back to its
    // id through this array.
    for (int id = 0; id < 16; ++id)
        m_moduleActions[id] = new QAction(ModuleBtn::GetBtnName(static_cast<PAGE_BTN_E>(id)), this);
    m_actManual = new QAction(tr("User Manual"), this);
    m_actAbout = new QAction(tr("About %1").arg(product), this);

    // Queued connections run the slot from the event loop after the click or menu trigger has
    // returned.
    connect(m_userBtn, &QPushButton::clicked, this, &FrameTitle::OnSwitchUserSlot, Qt::QueuedConnection);
    connect(m_actSwitchDevice, &QAction::triggered, this, &FrameTitle::OnSwitchDeviceAction, Qt::QueuedConnection);
    connect(m_actLock, &QAction::triggered, this, &FrameTitle::OnLockUIAction);
    connect(m_actSwitchUser, &QAction::triggered, this, &FrameTitle::OnSwitchUserSlot, Qt::QueuedConnection);
    connect(m_actExit, &QAction::triggered, this, &FrameTitle::exit_signal);
    for (QAction* a : m_moduleActions)
        connect(a, &QAction::triggered, this, &FrameTitle::OnActionClick);
    connect(m_actManual, &QAction::triggered, this, &FrameTitle::userManual_slots);
    connect(m_actAbout, &QAction::triggered, this, &FrameTitle::aboutDlg_slots);

    InitMenu();
    connect(m_closeBtn, &QPushButton::clicked, this, &FrameTitle::exit_signal);
    connect(m_maxBtn, &QPushButton::clicked, this, &FrameTitle::OnSetMaxMized);
    connect(m_minBtn, &QPushButton::clicked, this, &FrameTitle::showMin);
    connect(m_manualBtn, &QPushButton::clicked, this, &FrameTitle::userManual_slots);
    connect(m_serviceBtn, &QPushButton::clicked, this, &FrameTitle::custService_slots);
    connect(m_lockBtn, &QPushButton::clicked, this, &FrameTitle::on_lockBtn_clicked);
    // The manual button is hidden only when nUserManual is 0.
    if (m_userManual == 0)
        m_manualBtn->hide();
}

FrameTitle::~FrameTitle()
{
    delete m_tabs;
    m_tabs = nullptr;
}

void FrameTitle::InitMenu()
{
    CStartupParam startup;
    CServiceManager::GetInstance()->GetSysConfig(100, startup);
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(900, info);
    CDeviceVerInfo version;
    CServiceManager::GetInstance()->GetDevVersion(version);
    m_serviceBtn->setVisible(info.nCustomerService == 0 && version.versionFlag == 0);

    // InitMenu can run again; each new menu is installed before the old one is deleted.
    QMenu* oldUser = m_userBtn->menu();
    QMenu* userMenu = nullptr;
    // Only login mode 1 gives the user button a menu, and otherwise a null menu removes it.
    if (startup.nLoginMode == 1) {
        userMenu = new QMenu(this);
        userMenu->addAction(m_actSwitchUser);
        userMenu->addAction(m_actSwitchDevice);
    }
    m_userBtn->setMenu(userMenu);
    delete oldUser;

    QMenu* oldMenu = m_menuBtn->menu();
    auto* menu = new QMenu(this);
    auto add = [&](int id, bool always) {
        if (always || ShellModules::IsEnabled(id))
            menu->addAction(m_moduleActions[id]);
    };
    // Module entries are listed in three groups, each filtered by ShellModules::IsEnabled. Entries
    // 7 and 8 are always listed.
    menu->addAction(m_actLock);
    menu->addAction(m_actSwitchUser);
    menu->addSeparator();
    for (int id : {0, 1, 2, 4})
        add(id, false);
    add(7, true);
    for (int id : {10, 11})
        add(id, false);
    menu->addSeparator();
    for (int id : {6, 9, 5, 3, 12, 13, 14, 15})
        add(id, false);
    add(8, true);
    menu->addSeparator();
    if (info.nUserManual == 1)
        menu->addAction(m_actManual);
    menu->addAction(m_actAbout);
    menu->addSeparator();
    menu->addAction(m_actExit);
    m_menuBtn->setMenu(menu);
    delete oldMenu;
}

void FrameTitle::SetMaxState(bool maximized)
{
    m_maximised = maximized;
    m_maxBtn->setChecked(maximized);
}

void FrameTitle::on_lockBtn_clicked()
{
    emit lock_user();
}

void FrameTitle::OnSwitchUserSlot()
{
    emit switch_user();
}

void FrameTitle::OnSwitchDeviceAction()
{
    emit switch_device();
}

void FrameTitle::OnLockUIAction()
{
    // The lock is delayed by m_lockDelayMs, and the single shot is bound to this object so it does
    // not fire after the title is destroyed.
    QTimer::singleShot(m_lockDelayMs, this, &FrameTitle::on_lockBtn_clicked);
}

void FrameTitle::OnActionClick()
{
    for (int id = 0; id < 16; ++id) {
        // sender() identifies the action, so this slot does nothing useful when called directly.
        if (sender() != m_moduleActions[id])
            continue;
        // Entries listed without the test still need the user's permission to open.
        if (!ShellModules::IsEnabled(id)) {
            MyMessagBox::ShowMessage(MSG_BOX_OK, tr("You do not have permission for this operation."));
            return;
        }
        emit homeBtn_clicked(id);
        return;
    }
}

void FrameTitle::OnSetMaxMized(bool bMax)
{
    // Keeps m_maximised in step so that double-clicks and window dragging see the current state.
    m_maximised = bMax;
    emit showMax(bMax);
}

void FrameTitle::custService_slots()
{
    // Runs the dialog without a parent, through UiSeam::Exec.
    CustomerServiceDlg dlg(nullptr);
    UiSeam::Exec(&dlg);
}

void FrameTitle::aboutDlg_slots()
{
    AboutDlg dlg(this);
    UiSeam::Exec(&dlg);
}

void FrameTitle::userManual_slots()
{
    const QString folder = QString::fromStdString(CCommonUtil::GetModulePath());
    // The folder text is joined directly to the file name, so a language of "Fra" gives the folder
    // followed by User_Manual_Fra.pdf; if that file is absent, the English manual is tried.
    QString path = folder + QStringLiteral("User_Manual_%1.pdf").arg(QString::fromStdString(m_language));
    if (!QFileInfo::exists(path))
        path = folder + QStringLiteral("User_Manual_Eng.pdf");
    // A missing fallback fails as a refused open would, without handing the desktop a dead path.
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Failed to open user manual. Please check PDF tools.")));
}

void FrameTitle::mousePressEvent(QMouseEvent* e)
{
    // Records the global press point that mouseMoveEvent measures each move from.
    m_origin = e->globalPos();
    m_pressed = true;
}

void FrameTitle::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void FrameTitle::mouseDoubleClickEvent(QMouseEvent*)
{
    // Flips the stored state itself, without reading the window's actual state.
    m_maximised = !m_maximised;
    emit showMax(m_maximised);
}

void FrameTitle::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !m_pressed || m_maximised)
        return;
    QWidget* top = window();
    // Moves the window by the change since the last event; from (100,10) to (130,15) moves it by
    // (30,5), and the new point becomes the origin.
    top->move(top->pos() + e->globalPos() - m_origin);
    m_origin = e->globalPos();
}
