/*
 * Implements the login dialog, which takes the server or cloud credentials, runs the login off the
 * GUI thread and saves what the user chose. The dialog is built in code; each mode (start, switch
 * user, relogin, lock) is set up by InitLoginMode, which reads the start-up settings and the
 * current session from CServiceManager. A login goes from on_btnLogin_clicked through StartTask to
 * OnTaskResult. Cloud logins then loop through the LoginCloudDevice chooser until a device login
 * succeeds or the chooser is closed. Session events from the service reach Update and are queued
 * to OnRelogin. The main window is built in parts, between paints or on demand, by the builder set
 * with SetFrameBuilder.
 */
#include "login_dlg.h"
#include "uiseam.h"
#include "frame.h"
#include "login_clouddevice.h"
#include "login_thread.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "shell_msg.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

// Logs through the service with the process id, the current thread id, the given level, a fixed
// source tag and the line of the call site.
#define LOGIN_LOG(level, text)                                                                                    \
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),                                    \
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), (level), \
                                           "code/UI/login_dlg", __LINE__, QString(text))

QTranslator* LoginDlg::s_translator = nullptr;
QTranslator* LoginDlg::s_qtTranslator = nullptr;

namespace {

// Frameless tool window with minimise and maximise hints.
constexpr Qt::WindowFlags kWindowFlags
    = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// Server history and other login settings live in config.ini, next to the executable.
QString serversFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
}

// The history is a single string of addresses joined by '$'. An absent key gives an empty string.
QString storedServers()
{
    QSettings settings(serversFile(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Login/Servers")).toString();
}

void writeServers(const QString& value)
{
    QSettings settings(serversFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Login/Servers"), value);
    settings.sync();   // on disk before anyone reads it back
    if (settings.status() != QSettings::NoError)
        LOGIN_LOG(3, QStringLiteral("Write servers to config.ini failed [%1]").arg(int(settings.status())));
}

// Maps the reason code carried by a session event to the message shown on relogin. Codes outside 0
// to 6 give an empty string, which Relogin logs instead of showing.
QString reloginText(int reason)
{
    switch (reason) {
    case 0: return LoginDlg::tr("Your permission has been changed. Please log in again.");
    case 1: return LoginDlg::tr("User information changed. Please log in again.");
    case 2: return LoginDlg::tr("Server is restarting. Please log in again.");
    case 3: return LoginDlg::tr("Disconnected from server. Please log in again.");
    case 4: return LoginDlg::tr("User role has been changed. Please log in again.");
    case 5: return LoginDlg::tr("The relevant organization(s) assigned to your role(s) has changed. Please log in again.");
    case 6: return LoginDlg::tr("An alarm subscription exception has occurred. Please log in again.");
    default: return QString();
    }
}

// The row has a horizontal layout with no margins and 8 pixels of spacing. Callers add their
// widgets through frame->layout().
QFrame* makeRow(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    return f;
}

// Gives the 24 by 24 buttons of the form; the style sheet picks each one's look by its object
// name.
QPushButton* makeIconButton(QWidget* parent, const char* name, Qt::FocusPolicy focus)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(24, 24);
    b->setFocusPolicy(focus);
    return b;
}

} // namespace

// ---- LoginCbxDelegate ------------------------------------------------------------------------

LoginCbxDelegate::LoginCbxDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

// The 13 by 13 hit and paint area of a row's delete icon, set 14 pixels in from the right and
// centred vertically. For a row with left 0, right 113, top 0 and bottom 24: x = 113 - 0 - 14 =
// 99, y = 0 + (24 - 0 - 12) / 2 = 6.
QRect LoginCbxDelegate::DeleteRect(const QRect& item)
{
    const int x = item.right() - item.left() - 14;
    const int y = item.top() + (item.bottom() - item.top() - 12) / 2;
    return QRect(x, y, 13, 13);
}

// The normal item is drawn first; the close icon is added only on the row under the mouse, so the
// delete target shows on hover.
void LoginCbxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (option.state & QStyle::State_MouseOver)
        painter->drawPixmap(DeleteRect(option.rect), QPixmap(QStringLiteral(":/pic/tab/maintab_close_hover.png")));
}

// Every row of the server list gets the same 114 by 25 size, whatever its text.
QSize LoginCbxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(114, 25);
}

// A press inside the icon area emits deleteItem for that row. The event is still passed to the
// base class, so the press is handled as usual too.
bool LoginCbxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->localPos().toPoint();
        if (DeleteRect(option.rect).contains(pos))
            emit deleteItem(index);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- LoginDlg --------------------------------------------------------------------------------

LoginDlg* LoginDlg::GetInstance()
{
    // Made once, on first call, in start mode and with no parent. Later modes reuse this object
    // through InitLoginMode.
    static LoginDlg* instance = new LoginDlg(LOGIN_MODE_START, nullptr);
    return instance;
}

LoginDlg::LoginDlg(int mode, QWidget* parent) : WaitTaskDialog(parent)
{
    // Set before the children are made: changing a window's flags restyles its whole tree.
    setWindowFlags(kWindowFlags);
    // 1. the form, slots by object name, then the names the style sheet uses
    BuildForm();
    // Connects the on_<objectName>_<signal> slots (btnLoginServe, btn_Close, btnLogin) by the
    // names BuildForm gave. It must run before the renames below: btn_Close's connection stays
    // after it becomes FrameClose.
    QMetaObject::connectSlotsByName(this);
    checkAutoLogin->setText(tr("Auto Login"));
    checkRemPsw->setText(tr("Save Password"));
    btn_Close->setObjectName(QStringLiteral("FrameClose"));
    cbxLanguage->setObjectName(QStringLiteral("LangComboBox"));
    // frame_User takes the same name as the password row, so the style sheet's rules for that name
    // cover both rows.
    frame_User->setObjectName(QStringLiteral("frame_Pwd"));

    // 2.
    editPort->SetNumRange(65535, 1);
    setModal(true);
    cbxServer->setFixedWidth(136);
    // Each combo box gets a QListView popup, so the style sheet can style the popup rows. The
    // server combo also needs it for the delete delegate set below.
    cbxServer->setView(new QListView(cbxServer));
    cbxLanguage->setView(new QListView(cbxLanguage));
    cbxSerArea->setView(new QListView(cbxSerArea));

    // 3.
    m_delegate = new LoginCbxDelegate(this);
    cbxServer->setItemDelegate(m_delegate);
    // The delegate's delete-icon presses remove the address from the combo and from config.ini.
    connect(m_delegate, &LoginCbxDelegate::deleteItem, this, &LoginDlg::OnDeleteItem);
    connect(EditIP, &QLineEdit::textChanged, this, &LoginDlg::onEditIPTextChanged);
    connect(cbxLanguage, &QComboBox::textActivated, this, &LoginDlg::OnLanguageChanged);

    // 4.
    BtnIPLogin->setCheckable(true);
    BtnCloudLogin->setCheckable(true);
    BtnIPLogin->setObjectName(QStringLiteral("CustomTabBtn2"));
    BtnCloudLogin->setObjectName(QStringLiteral("CustomTabBtn2"));
    frame_TabBar->setObjectName(QStringLiteral("PanelFrame6"));
    m_typeGroup = new QButtonGroup(this);
    // Exclusive: checking one tab unchecks the other. Both emit toggled, and the handlers act only
    // on the checked one.
    m_typeGroup->setExclusive(true);
    m_typeGroup->addButton(BtnIPLogin);
    m_typeGroup->addButton(BtnCloudLogin);
    connect(BtnIPLogin, &QPushButton::toggled, this, &LoginDlg::onBtnIPClicked);
    connect(BtnCloudLogin, &QPushButton::toggled, this, &LoginDlg::onBtnCloudClicked);

    // 5.
    lineEdit_UserName->SetRule(EDIT_RULE_ANY, 32, 1);
    lineEdit_Pwd->SetRule(EDIT_RULE_PASSWORD, 127, 0);
    cbxServer->lineEdit()->setMaxLength(64);
    clearPassword->hide();
    connect(lineEdit_Pwd, &QLineEdit::textChanged, this, &LoginDlg::OnClearVisable);
    connect(clearPassword, &QPushButton::clicked, this, &LoginDlg::OnClearPwd);

    // 6.
    cbxSerArea->addItem(QStringLiteral("International"), 1);
    cbxSerArea->addItem(QStringLiteral("中国服务区"), 0);
    cbxSerArea->setEditable(false);

    // 7.
    m_cloudDlg = new LoginCloudDevice(nullptr);
    m_dragging = false;
    m_cloud = false;
    m_serverEntry = false;
    m_dragPos = QPoint();
    m_frame = nullptr;

    // 8.
    btnLogin->setDefault(true);
    frame_2->hide();
    // Checking the IP tab fires onBtnIPClicked through the toggled connection made above.
    BtnIPLogin->setChecked(true);
    frame_serarea->hide();

    // 9.
    InitLanguageList();
    InitLoginMode(mode);

    // 10.
    connect(this, &LoginDlg::relogin_event, this, &LoginDlg::OnRelogin, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_SESSION);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_SESSION2);
}

LoginDlg::~LoginDlg()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_SESSION);
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_SESSION2);
    // m_cloudDlg was created without a parent, so deleting it here is what frees it.
    delete m_cloudDlg;
}

void LoginDlg::BuildForm()
{
    // The width is pinned to 550 by equal minimum and maximum; only the height can change, and
    // FitRows adjusts it.
    resize(550, 378);
    setMinimumSize(550, 0);
    setMaximumSize(550, QWIDGETSIZE_MAX);
    setWindowTitle(QString());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    LoginFrameTitle = new QFrame(this);
    LoginFrameTitle->setObjectName(QStringLiteral("LoginFrameTitle"));
    LoginFrameTitle->setFixedHeight(80);
    LoginFrameTitle->setFrameShape(QFrame::StyledPanel);
    LoginFrameTitle->setFrameShadow(QFrame::Raised);
    auto* titleLayout = new QHBoxLayout(LoginFrameTitle);
    titleLayout->setContentsMargins(16, 8, 8, 8);
    logo = new QFrame(LoginFrameTitle);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedHeight(40);
    logo->setMinimumWidth(200);
    titleLayout->addWidget(logo);
    titleLayout->addStretch(1);
    cbxLanguage = new QComboBox(LoginFrameTitle);
    cbxLanguage->setObjectName(QStringLiteral("cbxLanguage"));
    titleLayout->addWidget(cbxLanguage, 0, Qt::AlignTop);
    btn_Close = new QPushButton(LoginFrameTitle);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->setFixedSize(20, 22);
    btn_Close->setFocusPolicy(Qt::StrongFocus);
    btn_Close->setAutoDefault(true);
    titleLayout->addWidget(btn_Close, 0, Qt::AlignTop);
    outer->addWidget(LoginFrameTitle);

    frame_TabBar = new QFrame(this);
    frame_TabBar->setObjectName(QStringLiteral("frame_TabBar"));
    auto* tabLayout = new QHBoxLayout(frame_TabBar);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    frame_TabBtn = new QFrame(frame_TabBar);
    frame_TabBtn->setObjectName(QStringLiteral("frame_TabBtn"));
    frame_TabBtn->setMinimumWidth(300);
    auto* tabBtnLayout = new QHBoxLayout(frame_TabBtn);
    tabBtnLayout->setContentsMargins(0, 0, 0, 0);
    BtnIPLogin = new QPushButton(QStringLiteral("IP/Domain"), frame_TabBtn);
    BtnIPLogin->setObjectName(QStringLiteral("BtnIPLogin"));
    BtnCloudLogin = new QPushButton(QStringLiteral("Cloud"), frame_TabBtn);
    BtnCloudLogin->setObjectName(QStringLiteral("BtnCloudLogin"));
    tabBtnLayout->addWidget(BtnIPLogin);
    tabBtnLayout->addWidget(BtnCloudLogin);
    tabLayout->addStretch(1);
    tabLayout->addWidget(frame_TabBtn);
    tabLayout->addStretch(1);
    outer->addWidget(frame_TabBar);

    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    Box = new QWidget(this);
    Box->setObjectName(QStringLiteral("Box"));
    Box->setFixedWidth(275);
    middle->addWidget(Box);
    middle->addStretch(1);
    // The stretches above and below, and on both sides of the 275-pixel Box, keep the form centred
    // under the tab bar.
    outer->addStretch(1);
    outer->addLayout(middle);
    outer->addStretch(1);
    auto* box = new QVBoxLayout(Box);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);

    frame = makeRow(Box, "frame");
    lblCurSvr = new QLabel(tr("Current Server:"), frame);
    lblCurSvr->setObjectName(QStringLiteral("lblCurSvr"));
    lblCurAddr = new QLabel(frame);
    lblCurAddr->setObjectName(QStringLiteral("lblCurAddr"));
    // Plain text, so an address taken from settings or the session is never read as rich text.
    lblCurAddr->setTextFormat(Qt::PlainText);
    btnLoginServe = makeIconButton(frame, "btnLoginServe", Qt::StrongFocus);
    frame->layout()->addWidget(lblCurSvr);
    frame->layout()->addWidget(lblCurAddr);
    frame->layout()->addWidget(btnLoginServe);
    box->addWidget(frame);

    frame_2 = makeRow(Box, "frame_2");
    lblSvr = new QLabel(tr("Server"), frame_2);
    lblSvr->setObjectName(QStringLiteral("lblSvr"));
    EditIP = new QLineEdit(frame_2);
    EditIP->setObjectName(QStringLiteral("EditIP"));
    EditIP->setMinimumWidth(138);
    cbxServer = new QComboBox(frame_2);
    cbxServer->setObjectName(QStringLiteral("cbxServer"));
    cbxServer->setEditable(true);
    lblPort = new QLabel(tr("Port"), frame_2);
    lblPort->setObjectName(QStringLiteral("lblPort"));
    editPort = new CustomEdit(frame_2);
    editPort->setObjectName(QStringLiteral("editPort"));
    for (QWidget* w : {static_cast<QWidget*>(lblSvr), static_cast<QWidget*>(EditIP), static_cast<QWidget*>(cbxServer),
                       static_cast<QWidget*>(lblPort), static_cast<QWidget*>(editPort)})
        frame_2->layout()->addWidget(w);
    box->addWidget(frame_2);

    frame_serarea = makeRow(Box, "frame_serarea");
    frame_serarea->setFixedWidth(275);
    cbxSerArea = new QComboBox(frame_serarea);
    cbxSerArea->setObjectName(QStringLiteral("cbxSerArea"));
    frame_serarea->layout()->addWidget(cbxSerArea);
    box->addWidget(frame_serarea);

    frame_User = makeRow(Box, "frame_User");
    btnInputUser = makeIconButton(frame_User, "btnInputUser", Qt::NoFocus);
    lineEdit_UserName = new CustomEdit(frame_User);
    lineEdit_UserName->setObjectName(QStringLiteral("lineEdit_UserName"));
    lineEdit_UserName->setMinimumHeight(20);
    frame_User->layout()->addWidget(btnInputUser);
    frame_User->layout()->addWidget(lineEdit_UserName);
    box->addWidget(frame_User);

    frame_Pwd = makeRow(Box, "frame_Pwd");
    btnInputPwd = makeIconButton(frame_Pwd, "btnInputPwd", Qt::NoFocus);
    lineEdit_Pwd = new CustomEdit(frame_Pwd);
    lineEdit_Pwd->setObjectName(QStringLiteral("lineEdit_Pwd"));
    lineEdit_Pwd->setMinimumHeight(26);   // the whole line of the font, as the user name row
    lineEdit_Pwd->setClearButtonEnabled(false);
    clearPassword = makeIconButton(frame_Pwd, "clearPassword", Qt::NoFocus);
    // Its room is kept while it is hidden, so the rows do not move when it appears.
    QSizePolicy keep = clearPassword->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    clearPassword->setSizePolicy(keep);
    frame_Pwd->layout()->addWidget(btnInputPwd);
    frame_Pwd->layout()->addWidget(lineEdit_Pwd);
    frame_Pwd->layout()->addWidget(clearPassword);
    box->addWidget(frame_Pwd);

    auto* checks = new QHBoxLayout;
    checkAutoLogin = new CustomCheck(Box);
    checkAutoLogin->setObjectName(QStringLiteral("checkAutoLogin"));
    checkAutoLogin->setMinimumHeight(20);
    checkRemPsw = new CustomCheck(Box);
    checkRemPsw->setObjectName(QStringLiteral("checkRemPsw"));
    checkRemPsw->setMinimumHeight(20);
    checks->addWidget(checkAutoLogin);
    checks->addStretch(1);
    checks->addWidget(checkRemPsw);
    box->addLayout(checks);

    btnLogin = new QPushButton(tr("Login"), Box);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setMinimumSize(268, 40);
    box->addWidget(btnLogin);

    // Sets the keyboard order to run from the language box through the tabs, the server fields and
    // the credentials to Login, then Close.
    QWidget::setTabOrder(cbxLanguage, BtnIPLogin);
    QWidget::setTabOrder(BtnIPLogin, BtnCloudLogin);
    QWidget::setTabOrder(BtnCloudLogin, btnLoginServe);
    QWidget::setTabOrder(btnLoginServe, EditIP);
    QWidget::setTabOrder(EditIP, cbxServer);
    QWidget::setTabOrder(cbxServer, editPort);
    QWidget::setTabOrder(editPort, cbxSerArea);
    QWidget::setTabOrder(cbxSerArea, lineEdit_UserName);
    QWidget::setTabOrder(lineEdit_UserName, lineEdit_Pwd);
    QWidget::setTabOrder(lineEdit_Pwd, btnLogin);
    QWidget::setTabOrder(btnLogin, btn_Close);
}

// Sets up the visible rows, field values and enabled state for a mode, from the start-up settings
// and, outside start mode, from the logged-in session's user. Callers then show the dialog.
void LoginDlg::InitLoginMode(int mode)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_mode = mode;
    LoadServerList();
    // Changing window flags hides a widget, so the flags are set again only when something changed
    // them.
    if (windowFlags() != kWindowFlags)
        setWindowFlags(kWindowFlags);

    CStartupParam param;
    svc->GetSysConfig(SYS_CFG_STARTUP, &param);
    // Outside start mode the address, port and user come from the current session. The language
    // box is hidden there, since the language can be changed only at start-up.
    if (mode != LOGIN_MODE_START) {
        cbxLanguage->hide();
        CUserBean user;
        svc->SessionQueryUserInfo(user);
        const QString address = QString::fromStdString(user.strServerAddress);
        cbxServer->lineEdit()->setText(address);
        EditIP->setText(address);
        lblCurAddr->setText(address);
        editPort->setText(QString::number(user.nPort));
        checkAutoLogin->setChecked(param.nAutoLogin == 1);
        checkRemPsw->setChecked(param.nSavePassword == 1);
        // nLoginMode 1 is the cloud login: only the service-area row is shown. Otherwise the
        // current-server row is shown, with manual entry closed.
        if (param.nLoginMode == 1) {
            frame->hide();
            frame_2->hide();
            frame_serarea->show();
        } else {
            frame->show();
            frame_2->hide();
            frame_serarea->hide();
        }
        m_serverEntry = false;
        BtnCloudLogin->setChecked(param.nLoginMode == 1);
        BtnIPLogin->setChecked(param.nLoginMode == 0);
        SelectServerArea(param.nCloudArea);
        frame_TabBar->show();
        for (QWidget* w : {static_cast<QWidget*>(lineEdit_UserName), static_cast<QWidget*>(cbxServer),
                           static_cast<QWidget*>(editPort), static_cast<QWidget*>(cbxSerArea)})
            w->setEnabled(true);
        for (QWidget* w : {static_cast<QWidget*>(btnLoginServe), static_cast<QWidget*>(checkAutoLogin),
                           static_cast<QWidget*>(checkRemPsw), static_cast<QWidget*>(btn_Close)})
            w->show();
        const QString userName = QString::fromStdString(user.userName);
        // Relogin keeps the user and refills a saved password. Lock keeps the user but allows only
        // a password, with the tabs, server fields, check boxes and Close all out of reach. Switch
        // user starts with empty fields.
        if (mode == LOGIN_MODE_RELOGIN) {
            lineEdit_UserName->setText(userName);
            // The service never hands out a password: the saved one comes from the start-up
            // settings, and only when it was saved for this user.
            const bool saved = param.nSavePassword == 1 && param.strLoginUserName == user.userName;
            lineEdit_Pwd->setText(saved ? QString::fromStdString(param.strLoginPassword) : QString());
            lineEdit_Pwd->setFocus();
        } else if (mode == LOGIN_MODE_LOCK) {
            lineEdit_UserName->setText(userName);
            lineEdit_Pwd->clear();
            lineEdit_Pwd->setFocus();
            frame_TabBar->hide();
            for (QWidget* w : {static_cast<QWidget*>(lineEdit_UserName), static_cast<QWidget*>(cbxServer),
                               static_cast<QWidget*>(editPort), static_cast<QWidget*>(cbxSerArea)})
                w->setEnabled(false);
            for (QWidget* w : {static_cast<QWidget*>(btnLoginServe), static_cast<QWidget*>(checkAutoLogin),
                               static_cast<QWidget*>(checkRemPsw), static_cast<QWidget*>(btn_Close)})
                w->hide();
        } else {
            lineEdit_UserName->clear();
            lineEdit_Pwd->clear();
            lineEdit_UserName->setFocus();
        }
    } else {
        const QString address = QString::fromStdString(param.strServerAddress);
        cbxServer->lineEdit()->setText(address);
        EditIP->setText(address);
        lblCurAddr->setText(address);
        editPort->setText(QString::number(param.nServerPort));
        // With no stored address the label row would be empty, so the manual entry row is opened
        // and remembered in m_serverEntry for the tab handlers.
        if (address.isEmpty()) {
            frame->hide();
            frame_2->show();
            m_serverEntry = true;
        }
        const bool cloud = param.nLoginMode == 1;
        // The name and password are those of the login type last used; the password is filled only
        // when saving was on.
        lineEdit_UserName->setText(QString::fromStdString(cloud ? param.strCloudUserName : param.strLoginUserName));
        if (param.nSavePassword == 1)
            lineEdit_Pwd->setText(QString::fromStdString(cloud ? param.strCloudPassword : param.strLoginPassword));
        checkAutoLogin->setChecked(param.nAutoLogin == 1);
        checkRemPsw->setChecked(param.nSavePassword == 1);
        BtnCloudLogin->setChecked(cloud);
        BtnIPLogin->setChecked(!cloud);
        SelectServerArea(param.nCloudArea);
    }
    frame_TabBar->hide();
    frame->hide();
    frame_2->hide();
    frame_serarea->hide();
    // Grows the dialog to fit the rows this mode left visible.
    FitRows();
}

// Tall enough for the rows this mode shows: the Login button keeps its 40 pixels.
void LoginDlg::FitRows()
{
    if (!layout())
        return;
    // activate() recomputes the layout now, so minimumSize reflects the rows just shown or hidden.
    // The dialog only grows here: a need of 400 with a height of 378 resizes to 400, and a need of
    // 300 leaves 378.
    layout()->activate();
    const int need = layout()->minimumSize().height();
    if (height() < need)
        resize(width(), need);
}

// Lists the configured languages that have a non-empty lang_<code>.qm in the lang folder. Each
// item's data is the code and its text is the display name.
void LoginDlg::InitLanguageList()
{
    cbxLanguage->clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    CCustomizedInfo info;
    svc->GetSysConfig(SYS_CFG_CUSTOMIZED, &info);
    const QString langDir = QCoreApplication::applicationDirPath() + QStringLiteral("/lang/");
    for (const auto& kv : info.languages) {
        const QString code = QString::fromStdString(kv.first);
        if (QFileInfo(langDir + QStringLiteral("lang_") + code + QStringLiteral(".qm")).size() > 0)
            cbxLanguage->addItem(QString::fromStdString(kv.second), code);
    }
    std::string current;
    svc->GetSysConfig(SYS_CFG_LANGUAGE, &current);
    // A current language with no listed file makes findData return -1, which leaves no item
    // selected.
    cbxLanguage->setCurrentIndex(cbxLanguage->findData(QString::fromStdString(current)));
    // The default service area follows the customised region: "Chs" selects the China area (0),
    // anything else International (1).
    const int area = info.strRegion == "Chs" ? 0 : 1;
    cbxSerArea->setCurrentIndex(cbxSerArea->findData(area));
}

// Returns a configured code as it is. Any other code is passed only when made of letters, digits,
// '_' and '-', and is otherwise replaced by an empty string, so a code cannot put path separators
// into the file name built in LoadTranslation.
QString LoginDlg::SafeLanguageCode(const QString& code)
{
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, &info);
    if (info.languages.count(code.toStdString()))
        return code;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(code).hasMatch() ? code : QString();
}

void LoginDlg::LoadTranslation(const QString& code)
{
    const QString dir = QCoreApplication::applicationDirPath();
    // Makes the application folder the working directory, so relative paths used later resolve
    // there.
    QDir::setCurrent(dir);
    // The previous translators are removed from the application before being deleted, so no freed
    // translator stays installed.
    for (QTranslator** t : {&s_translator, &s_qtTranslator}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    // Qt's own names of days and months (calendars) and the texts of its own dialogs (file
    // dialogs, standard buttons) follow the language. The client's translator goes in last, so
    // that its texts win where a context is Qt's too.
    const bool chinese = code == QLatin1String("Chs");
    const QLocale language = chinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English);
    // Only Chinese sets a fixed default locale; any other language falls back to the system
    // locale, while Qt's own texts are loaded in English.
    QLocale::setDefault(chinese ? language : QLocale::system());
    s_qtTranslator = new QTranslator;
    // Loads qtbase_<locale>.qm from Qt's translations folder, for example qtbase_zh_CN.qm for
    // Chinese.
    s_qtTranslator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(s_qtTranslator);
    s_translator = new QTranslator;
    s_translator->load(QStringLiteral("lang_%1.qm").arg(SafeLanguageCode(code)), dir + QStringLiteral("/lang/"));
    QCoreApplication::installTranslator(s_translator);
}

QString LoginDlg::GetLanguageCode() const
{
    return cbxLanguage->currentData().toString();
}

// Switches the whole UI language at once: translators, this dialog's texts and ShellMsg's texts.
void LoginDlg::OnLanguageChanged(QString)
{
    LoadTranslation(GetLanguageCode());
    RetranslateTexts();
    // The edit rules are set again with the constructor's values once the new translator is in
    // place.
    lineEdit_UserName->SetRule(EDIT_RULE_ANY, 32, 1);
    editPort->SetNumRange(65535, 1);
    ShellMsg::ResetTexts();
}

void LoginDlg::RetranslateTexts()
{
    lblCurSvr->setText(tr("Current Server:"));
    lblPort->setText(tr("Port"));
    lblSvr->setText(tr("Server"));
    btnLogin->setText(tr("Login"));
    checkAutoLogin->setText(tr("Auto Login"));
    checkRemPsw->setText(tr("Save Password"));
    BtnIPLogin->setText(tr("IP/Domain"));
    BtnCloudLogin->setText(tr("Cloud"));
}

// An empty setting gives an empty list instead of one empty name. KeepEmptyParts keeps empty
// entries, so "a$$b" gives three names.
QStringList LoginDlg::LoadServerNames()
{
    const QString value = storedServers();
    return value.isEmpty() ? QStringList() : value.split(QLatin1Char('$'), Qt::KeepEmptyParts);
}

// With a saved history the editable combo replaces the plain line edit. Without one only EditIP is
// shown.
void LoginDlg::LoadServerList()
{
    const QStringList names = LoadServerNames();
    if (!names.isEmpty()) {
        cbxServer->clear();
        cbxServer->addItems(names);
        EditIP->hide();
        cbxServer->show();
    } else {
        cbxServer->hide();
        EditIP->show();
    }
}

// Adds the address to the '$' history unless it is already there. Stored "a$b" with "c" writes
// "a$b$c"; with "b" nothing is written; an empty history writes just "c".
void LoginDlg::SaveServer()
{
    const QString text = cbxServer->lineEdit()->text();
    const QString value = storedServers();
    // The stored string is split afresh, so the check is against what is on disk, not against the
    // combo's items.
    if (value.split(QLatin1Char('$'), Qt::KeepEmptyParts).contains(text))
        return;
    writeServers(value.isEmpty() ? text : value + QLatin1Char('$') + text);
}

// Removes every occurrence of the address: "a$b$a" without "a" becomes "b". An address not in the
// list causes no write.
void LoginDlg::RemoveServer(const QString& address)
{
    QStringList parts = storedServers().split(QLatin1Char('$'), Qt::KeepEmptyParts);
    if (!parts.contains(address))
        return;
    parts.removeAll(address);
    writeServers(parts.join(QLatin1Char('$')));
}

// Handles the delegate's delete press: the row leaves the combo and the address leaves config.ini.
void LoginDlg::OnDeleteItem(QModelIndex index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return;
    const QString text = index.data().toString();
    cbxServer->removeItem(index.row());
    RemoveServer(text);
    // When the last address is gone the combo is swapped for the empty line edit, which takes
    // focus.
    if (cbxServer->count() == 0) {
        cbxServer->hide();
        EditIP->clear();
        EditIP->show();
        EditIP->setFocus();
    }
}

// Login and SaveServer read the address only from the combo's line edit, so typing in EditIP is
// copied there.
void LoginDlg::onEditIPTextChanged(QString strTmp)
{
    cbxServer->lineEdit()->setText(strTmp);
}

// An area code with no matching item leaves the current choice unchanged.
void LoginDlg::SelectServerArea(int area)
{
    const int i = cbxSerArea->findData(area);
    if (i >= 0)
        cbxSerArea->setCurrentIndex(i);
}

// The IP tab shows either the current-server row or the manual entry row, by m_serverEntry, and
// refills the credentials for server logins.
void LoginDlg::onBtnIPClicked(bool bChecked)
{
    if (!bChecked)
        return;
    m_cloud = false;
    frame->setVisible(!m_serverEntry);
    frame_2->setVisible(m_serverEntry);
    frame_serarea->hide();
    FillSavedAccount(false);
}

// The cloud tab shows only the service-area row and refills the cloud credentials.
void LoginDlg::onBtnCloudClicked(bool bChecked)
{
    if (!bChecked)
        return;
    m_cloud = true;
    frame->hide();
    frame_2->hide();
    frame_serarea->show();
    FillSavedAccount(true);
}

// The saved server or cloud account at start-up; empty fields in the other modes.
void LoginDlg::FillSavedAccount(bool cloud)
{
    // Outside start mode a tab switch clears both fields instead of filling saved data.
    if (m_mode != LOGIN_MODE_START) {
        lineEdit_UserName->clear();
        lineEdit_Pwd->clear();
        return;
    }
    CStartupParam param;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, &param);
    const std::string& name = cloud ? param.strCloudUserName : param.strLoginUserName;
    const std::string& password = cloud ? param.strCloudPassword : param.strLoginPassword;
    lineEdit_UserName->setText(QString::fromStdString(name));
    lineEdit_Pwd->setText(param.nSavePassword == 1 ? QString::fromStdString(password) : QString());
}

// Opens manual server entry. m_serverEntry keeps it open when the user changes tabs and comes
// back.
void LoginDlg::on_btnLoginServe_clicked()
{
    frame->hide();
    frame_2->show();
    m_serverEntry = true;
}

void LoginDlg::on_btn_Close_clicked()
{
    reject();
}

// The clear button appears only while the password field has text; its size is kept while hidden,
// so the row does not move.
void LoginDlg::OnClearVisable(QString text)
{
    clearPassword->setVisible(!text.isEmpty());
}

void LoginDlg::OnClearPwd()
{
    lineEdit_Pwd->clear();
}

// Writes back what the user chose after a successful login. The start-up settings are read first
// and only this mode's fields are overwritten, so the other login type's saved credentials stay.
void LoginDlg::SaveLoginParam()
{
    const std::string user = lineEdit_UserName->text().toUtf8().toStdString();
    const std::string password = lineEdit_Pwd->text().toUtf8().toStdString();
    const std::string address = cbxServer->lineEdit()->text().toUtf8().toStdString();
    // A port that is not a number turns into 0 through toInt.
    const int port = editPort->text().toInt();
    CServiceManager* svc = CServiceManager::GetInstance();
    CStartupParam param;
    svc->GetSysConfig(SYS_CFG_STARTUP, &param);
    param.nAutoLogin = checkAutoLogin->isChecked() ? 1 : 0;
    param.nSavePassword = checkRemPsw->isChecked() ? 1 : 0;
    param.strServerAddress = address;
    param.nServerPort = port;
    param.nLoginMode = m_cloud ? 1 : 0;
    // The password is kept (encrypted by the service) only when it is to be reused.
    const bool keep = param.nAutoLogin == 1 || param.nSavePassword == 1;
    if (m_cloud) {
        param.nCloudArea = cbxSerArea->currentData().toInt();
        param.strCloudUserName = user;
        param.strCloudPassword = keep ? password : std::string();
    } else {
        param.strLoginUserName = user;
        param.strLoginPassword = keep ? password : std::string();
    }
    // The dialog's memory, not a change of the configuration: no operation-log row.
    svc->SessionSaveLoginParam(param);
    // The address also joins the server history, unless it is already there.
    SaveServer();
}

// Starts a login from the Login button or the Enter key. An empty user name stops here with a
// message.
void LoginDlg::on_btnLogin_clicked()
{
    const std::string user = lineEdit_UserName->text().toUtf8().toStdString();
    const std::string password = lineEdit_Pwd->text().toUtf8().toStdString();
    if (user.empty()) {
        ShellMsg::Ok(tr("Please enter the username."));
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    if (m_mode == LOGIN_MODE_LOCK) {
        // Off the GUI thread: after wrong passwords the service makes the check wait.
        StartTask(new LoginThread(password));
        return;
    }
    // Switching user or relogging hides the main window and ends the current session before the
    // new login.
    if (m_mode == LOGIN_MODE_SWITCH_USER || m_mode == LOGIN_MODE_RELOGIN) {
        if (m_frame)
            ShowFrame(false);
        svc->SessionLogout();
    }
    // The main window observes the session before the login starts.
    EnsureFrame();
    const int area = cbxSerArea->currentData().toInt();
    StartTask(new LoginThread(user, password, area, m_cloud));
}

// Receives the login thread's result code, 0 being success. Locked mode only unlocks. An IP login
// saves settings and closes on success. A successful cloud account login then needs a device
// chosen.
void LoginDlg::OnTaskResult(int result, TaskThread*)
{
    if (m_mode == LOGIN_MODE_LOCK) {
        if (result == 0)
            accept();
        else
            ShellMsg::Ok(tr("Incorrect password."));
        return;
    }
    if (!m_cloud) {
        if (CheckLoginResult(result)) {
            SaveLoginParam();
            accept();
        }
        return;
    }
    if (result != 0) {
        ShellMsg::Ok(ShellMsg::ErrorText(result));
        return;
    }
    // The chooser reopens after each failed device login, since ChooseCloudDevice has already
    // shown its message. A chooser closed without a login (-1) leaves this dialog open.
    for (;;) {
        const int rc = ChooseCloudDevice(false);
        if (rc == -1)
            return;
        if (rc == 0) {
            SaveLoginParam();
            accept();
            return;
        }
    }
}

// Returns true only for 0. Any other code shows a message and returns false.
bool LoginDlg::CheckLoginResult(int result)
{
    if (result == 0)
        return true;
    // A store failure is no verdict on the credentials: its own text.
    if (result == SVC_ERR_DB_CONNECT || result == SVC_ERR_DB_OPERATE)
        ShellMsg::Ok(ShellMsg::ErrorText(result));
    else
        ShellMsg::Ok(tr("Incorrect username or password."));
    return false;
}

// Opens the cloud-device chooser modally and returns its exec code: 0 for a device login, -1 when
// closed, other codes being login errors already shown. When switching, the dialog is centred over
// the main window: a window at x 100 and 1200 wide gives x = 100 + 600 - 200 = 500.
int LoginDlg::ChooseCloudDevice(bool switching)
{
    if (!m_cloudDlg) {
        LOGIN_LOG(4, "Pointer of switch cloud dev dlg is null");
        return -1;
    }
    QString account;
    if (switching) {
        if (m_frame)
            move(m_frame->x() + m_frame->width() / 2 - 200, m_frame->y() + m_frame->height() / 2 - 200);
        CStartupParam param;
        CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, &param);
        // While switching devices, the account comes from the saved start-up settings, not from
        // the form.
        account = QString::fromStdString(param.strLoginUserName);
    } else {
        account = lineEdit_UserName->text();
    }
    m_cloudDlg->SetCloudAccount(account);
    m_cloudDlg->SetServerArea(cbxSerArea->currentData().toInt());
    UiSeam::PlaceOver(m_cloudDlg);
    const int rc = m_cloudDlg->exec();
    if (rc != 0 && rc != -1)
        CheckLoginResult(rc);
    return rc;
}

// Tries an unattended login with the saved start-up settings, before the dialog is shown. It
// returns true only if the final service call returns 0.
bool LoginDlg::AutoLogin()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CStartupParam param;
    svc->GetSysConfig(SYS_CFG_STARTUP, &param);
    if (param.nAutoLogin != 1) {
        LOGIN_LOG(2, "Auto-login is false");
        return false;
    }
    // The main window observes the session before the login starts.
    GetInstance()->EnsureFrame();
    // A cloud auto-login needs three steps: the account login, the device list, and a login to the
    // device whose id matches the saved one. A missing device, an empty list or any failed step
    // returns false.
    if (param.nLoginMode == 1) {
        if (svc->SessionLoginCloud(param.nCloudArea, param.strCloudUserName.c_str(), param.strCloudPassword.c_str()) != 0)
            return false;
        std::list<CCloudDevBean> devices;
        if (svc->SessiongGetCloudDeviceInfo(devices) != 0 || devices.empty())
            return false;
        for (CCloudDevBean& d : devices)
            if (d.strDeviceId == param.strCloudDevice)
                return svc->SessionLoginCloudDev(d) == 0;
        return false;
    }
    return svc->SessionLogin(param.strServerAddress.c_str(), param.nServerPort, param.strLoginUserName.c_str(),
                             param.strLoginPassword.c_str())
           == 0;
}

// Receives session events from the service. A push-renew event needs nothing more if the
// resubscription succeeds; if it fails, it is handled like an ended login. Other event types are
// ignored.
void LoginDlg::Update(CEventBean* event)
{
    if (!event)
        return;
    CServiceManager* svc = CServiceManager::GetInstance();
    if (event->type == SESSION_EVENT_RENEW_PUSH) {
        if (svc->SubscribePushInfo() == 0)
            return;
    } else if (event->type != SESSION_EVENT_LOGIN_ENDED) {
        return;
    }
    // The relogin is announced only if the logout succeeds, with the event's A value as the reason
    // code.
    if (svc->SessionLogout() == 0)
        emit relogin_event(static_cast<int>(event->A));
}

// Closes the other visible top-level windows before asking for the password again, except the main
// Frame and auxiliary monitor forms. If the main window is already hidden, the event is only
// logged.
void LoginDlg::OnRelogin(int nParam)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || qobject_cast<Frame*>(w) || w->inherits("AuxiliaryMonitorForm"))
            continue;
        w->close();
    }
    if (FrameVisible()) {
        // Relogin runs before the main window is hidden, so the dialog is set up for relogin when
        // the window goes.
        Relogin(LOGIN_MODE_RELOGIN, nParam);
        ShowFrame(false);
    } else {
        LOGIN_LOG(4, "NetWork Disconnect or system permission change, user has logout.");
    }
}

// Sets up the dialog for a later login and shows it. Switching the cloud device instead opens the
// chooser in a loop and returns the main window on success; if the chooser is closed, the dialog
// is shown only when the main window is not visible.
void LoginDlg::Relogin(int kind, int reason)
{
    switch (kind) {
    case LOGIN_MODE_SWITCH_USER:
        InitLoginMode(LOGIN_MODE_SWITCH_USER);
        show();
        break;
    case LOGIN_MODE_SWITCH_CLOUD_DEV:
        InitLoginMode(LOGIN_MODE_SWITCH_USER);
        for (;;) {
            const int rc = ChooseCloudDevice(true);
            if (rc == 0) {
                ShowFrame(true);
                return;
            }
            if (rc == -1)
                break;
        }
        if (!FrameVisible())
            show();
        break;
    case LOGIN_MODE_LOCK:
        InitLoginMode(LOGIN_MODE_LOCK);
        show();
        break;
    case LOGIN_MODE_RELOGIN: {
        InitLoginMode(LOGIN_MODE_RELOGIN);
        // An open device chooser is closed first, so the relogin dialog is not left behind it.
        if (m_cloudDlg && m_cloudDlg->isVisible())
            m_cloudDlg->OnCloseWindow();
        show();
        const QString text = reloginText(reason);
        if (text.isEmpty())
            LOGIN_LOG(4, QStringLiteral("Invalid relogin reason %1").arg(reason));
        else
            ShellMsg::Ok(text);
        break;
    }
    default:
        break;
    }
}

void LoginDlg::HideFrame(bool logout)
{
    if (m_frame)
        ShowFrame(false);
    if (logout)
        CServiceManager::GetInstance()->SessionLogout();
}

// Asks the service for the collect root. A return of 0 counts as readable; the result is sent on
// both signals and kept for ReplayCollectRoot.
void LoginDlg::CheckCollectRoot()
{
    long long root = -1;
    const bool readable = CServiceManager::GetInstance()->GetCollectRoot(root) == 0;
    m_collectReadable = readable ? 1 : 0;
    emit hide_collect(readable);
    emit hide_chn_col_btn(readable);
}

void LoginDlg::ReplayCollectRoot()
{
    // CheckCollectRoot stores only 0 or 1, so a negative value means there is nothing to replay
    // yet.
    if (m_collectReadable < 0)
        return;
    emit hide_collect(m_collectReadable == 1);
    emit hide_chn_col_btn(m_collectReadable == 1);
}

void LoginDlg::ShowFrame(bool show)
{
    // If m_frame is null or not a Frame, nothing happens.
    if (Frame* f = qobject_cast<Frame*>(m_frame.data()))
        f->ShowFrame(show);
}

bool LoginDlg::FrameVisible() const
{
    return m_frame && m_frame->isVisible();
}

void LoginDlg::mousePressEvent(QMouseEvent* event)
{
    // Dragging starts only from a press inside the title band, since the window is frameless and
    // has no system title bar.
    if (event->localPos().toPoint().y() <= LoginFrameTitle->height()) {
        m_dragPos = event->globalPos();
        m_dragging = true;
    }
}

void LoginDlg::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        // Moves by the change since the last event: a press at (500, 300) then a move to (510,
        // 305) shifts the window by (10, 5).
        move(pos() + event->globalPos() - m_dragPos);
        m_dragPos = event->globalPos();
    }
}

void LoginDlg::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void LoginDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_btnLogin_clicked();
        break;
    case Qt::Key_Escape:
        // Escape is taken here and does nothing, so it cannot reject the dialog. Other keys are
        // ignored and passed on.
        break;
    default:
        event->ignore();
        break;
    }
}

void LoginDlg::closeEvent(QCloseEvent* event)
{
    // Every close request is refused. The dialog leaves only through accept, reject or hide.
    event->ignore();
}

void LoginDlg::showEvent(QShowEvent* event)
{
    WaitTaskDialog::showEvent(event);
    // Outside start mode the dialog is placed over the centre of the main window, with the same
    // 200-pixel offset ChooseCloudDevice uses.
    if (m_mode != LOGIN_MODE_START && m_frame)
        move(m_frame->x() + m_frame->width() / 2 - 200, m_frame->y() + m_frame->height() / 2 - 200);
}

// The builder makes the main window one part per call and returns true once done. A new builder
// lets paintEvent post its first part again.
void LoginDlg::SetFrameBuilder(std::function<bool()> build)
{
    m_frameBuilder = std::move(build);
    m_buildPosted = false;
}

void LoginDlg::EnsureFrame()
{
    // Builds all remaining parts at once. Logins call this so that the main window exists and
    // observes the session before the login starts.
    while (m_frameBuilder && !m_frameBuilder()) {
    }
    m_frameBuilder = nullptr;
}

// Builds one part per event-loop turn, posting itself again until the builder reports it is done.
void LoginDlg::BuildFramePart()
{
    if (!m_frameBuilder)
        return;
    if (m_frameBuilder())
        m_frameBuilder = nullptr;
    else
        QTimer::singleShot(0, this, &LoginDlg::BuildFramePart);
}

void LoginDlg::paintEvent(QPaintEvent* event)
{
    WaitTaskDialog::paintEvent(event);
    // Queued behind the flush of this paint, so the dialog is on screen, and takes input between
    // the parts, while the main window is made.
    if (m_frameBuilder && !m_buildPosted) {
        m_buildPosted = true;
        QTimer::singleShot(0, this, &LoginDlg::BuildFramePart);
    }
}

void LoginDlg::hideEvent(QHideEvent* event)
{
    WaitTaskDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // Only the switch-user and relogin modes act on a programmatic hide: the main window returns
    // when a session is logged in, otherwise the application exits with 0.
    if (m_mode != LOGIN_MODE_SWITCH_USER && m_mode != LOGIN_MODE_RELOGIN)
        return;
    if (CServiceManager::GetInstance()->SessionGetLoginStatus() == 1)
        ShowFrame(true);
    else
        QCoreApplication::exit(0);
}
