/*
 * Online device search panel. Discovery answers arrive through the observer hook Update. They are
 * re-emitted as copies in updateDate_sig, and onLineDevUpdate_slot filters them by page type. Two
 * lists of owned rows share the work: m_listShown, which the table model reads, and m_listCycle,
 * which gathers the answers of one timer period. On each timeout the shown list is made to equal
 * the cycle list and a new probe starts. The observer and the timer are active only while the
 * panel shows. Checked rows leave through add_to_group as CDeviceBean values, with stored or
 * prompted credentials.
 */
#include "device_search_form.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_add_encodeinfo.h"
#include "device_config_ini.h"
#include "device_modify_ip_dlg.h"
#include "device_online_dev_modelex.h"
#include "device_search_config.h"
#include "device_select_group_dlg.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <memory>
#include <QHideEvent>
#include <QShowEvent>

namespace {

// Credential group in the ini file: type 1 uses the decoder group, every other type the encoder
// group.
QString userGroup(int type)
{
    return type == 1 ? QStringLiteral("DecoderUserInfo") : QStringLiteral("EncoderUserInfo");
}

// A found device's web page, only for an IPv4 host and a port 1-65535 (the answer is
// unauthenticated).
QUrl WebPageUrl(const COnlineDevBean& row)
{
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(row.strIp)) || host.protocol() != QAbstractSocket::IPv4Protocol
        || row.nPort < 1 || row.nPort > 65535)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPort(row.nPort);
    return url;
}

} // namespace

DevSearchForm::DevSearchForm(QWidget* parent) : WaitTaskWidget(parent, true, false)
{
    // CDiscoveryBean travels by value through updateDate_sig, so it needs a registered meta type
    // when that connection is queued.
    qRegisterMetaType<CDiscoveryBean>("CDiscoveryBean");
    setObjectName(QStringLiteral("DevSearchForm"));
    resize(698, 464);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolPanel = new QFrame(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* bar = new QHBoxLayout(ToolPanel);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    lblOnlineInfo = new QLabel(ToolPanel);
    lblOnlineInfo->setObjectName(QStringLiteral("lblOnlineInfo"));
    lblOnlineInfo->setContentsMargins(20, 0, 10, 0);
    bar->addWidget(lblOnlineInfo);
    // Each button gets only its normal icon; the two other icon states are left empty.
    auto makeButton = [this, bar](const char* name, const QString& text, const QString& tip, const char* icon) {
        auto* b = new CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setIconSize(QSize(24, 24));
        b->SetIcons(QLatin1String(icon), QString(), QString());
        bar->addWidget(b);
        return b;
    };
    btnAdd = makeButton("btnAdd", tr("Add"), tr("Add"), ":/pic/button/add_normal.png");
    btnRefresh = makeButton("btnRefresh", tr("Refresh"), tr("Refresh"), ":/pic/button/refresh_normal.png");
    btnConfig = makeButton("btnConfig", tr("Search Config"), tr("Configuration"), ":/pic/button/config.png");
    bar->addStretch(1);
    oOnlineSearchWidget = new SearchEdit(ToolPanel);
    oOnlineSearchWidget->setObjectName(QStringLiteral("oOnlineSearchWidget"));
    oOnlineSearchWidget->setMinimumWidth(180);
    bar->addWidget(oOnlineSearchWidget);
    layout->addWidget(ToolPanel);
    oOnlineEnctableView = new TableViewEx(this);
    oOnlineEnctableView->setObjectName(QStringLiteral("oOnlineEnctableView"));
    oOnlineEnctableView->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(oOnlineEnctableView, 1);
    // Connects on_btnRefresh_clicked and on_btnConfig_clicked by the object names set above.
    QMetaObject::connectSlotsByName(this);

    // The model keeps a pointer to m_listShown and has no Qt parent; the destructor detaches it
    // from the view and deletes it before the rows are freed.
    m_pModel = new OnLineDevModelEx(oOnlineEnctableView, &m_listShown, nullptr);
    oOnlineEnctableView->setModel(m_pModel);
    // Width per column; -1 leaves a column at its default. Columns 1 and 3 are widened further
    // below.
    const int widths[] = {25, 100, 200, -1, 180, 250, -1};
    for (int c = 0; c < 7; ++c)
        if (widths[c] > 0)
            oOnlineEnctableView->setColumnWidth(c, widths[c]);
    // In a large font a whole address and the configuration header need more.
    oOnlineEnctableView->ensurePolished();
    const QFontMetrics cells(oOnlineEnctableView->font());
    // If the widest address measures 110 pixels, column 1 gets 126; it never drops under 100.
    oOnlineEnctableView->setColumnWidth(
        1, qMax(100, cells.horizontalAdvance(QStringLiteral("255.255.255.255")) + 16));
    const QString configHeader = m_pModel->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString();
    oOnlineEnctableView->setColumnWidth(
        3, qMax(oOnlineEnctableView->columnWidth(3),
                QFontMetrics(oOnlineEnctableView->horizontalHeader()->font()).horizontalAdvance(configHeader) + 24));
    oOnlineEnctableView->setContextMenuPolicy(Qt::CustomContextMenu);

    // The actions and the timer have no parent and are deleted by hand in the destructor.
    m_pWebAction = new QAction(tr("Access Web Page"), nullptr);
    m_pAddressAction = new QAction(tr("Edit Network Address"), nullptr);
    m_pTimer = new QTimer(nullptr);
    connect(m_pTimer, &QTimer::timeout, this, &DevSearchForm::OnTimeOut);
    connect(this, &DevSearchForm::updateDate_sig, this, &DevSearchForm::onLineDevUpdate_slot);
    connect(oOnlineEnctableView, &QAbstractItemView::entered, this, &DevSearchForm::mouseEnterOnlineView);
    connect(oOnlineEnctableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &DevSearchForm::onOnlineTableViewHeaderClicked);
    connect(oOnlineEnctableView, &QWidget::customContextMenuRequested, this, &DevSearchForm::show_OnlineViewContextMenu);
    connect(oOnlineSearchWidget, &SearchEdit::input_changed, this, &DevSearchForm::onLineDevFilter);
    connect(m_pWebAction, &QAction::triggered, this, &DevSearchForm::doBrowseWebPage);
    connect(m_pAddressAction, &QAction::triggered, this, &DevSearchForm::doEditNetworkAddress);
    // A press on the tool strip becomes click_title through eventFilter.
    ToolPanel->installEventFilter(this);
    UpdateOnlineInfo();
    // The panel registers as the discovery observer; between here and the destructor,
    // m_bObserverActive gates delivery.
    CServiceManager::GetInstance()->DevOnvifAttachEvent(this);
}

DevSearchForm::~DevSearchForm()
{
    // Hiding the children below sends the search box a focus-out that restores its text and
    // would filter through the model deleted here.
    disconnect(oOnlineSearchWidget, nullptr, this, nullptr);
    // The timer stops before it is freed, and the observer flag drops before the panel detaches,
    // so a late answer or timeout finds nothing to act on.
    m_pTimer->stop();
    delete m_pTimer;
    m_bObserverActive = false;
    CServiceManager::GetInstance()->DevOnvifDetachEvent(this);
    delete m_pWebAction;
    delete m_pAddressAction;
    // The view lets go of the model before the model is deleted, and the model goes before the
    // rows it reads.
    oOnlineEnctableView->setModel(nullptr);
    delete m_pModel;
    ClearRows(m_listShown);
    ClearRows(m_listCycle);
}

void DevSearchForm::SetDeviceType(int type)
{
    m_nType = type;
    m_bConfigReady = false;   // the settings are written when the panel first shows
    // Each call replaces the add menu; only type 0 offers the group choice.
    delete m_pAddMenu;
    m_pAddMenu = new QMenu(this);
    m_pAddMenu->addAction(tr("Add"), this, &DevSearchForm::addToDefaultGroup_slot);
    if (type == 0)
        m_pAddMenu->addAction(tr("Add to Group..."), this, &DevSearchForm::addToGroup_slot);
    btnAdd->setMenu(m_pAddMenu);
}

void DevSearchForm::UpdateByPermission()
{
    // The same test as DevPageUtil::CanManage: only an answer of 1 enables the three buttons.
    const bool allowed = CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
    TxtRc::SetRightsEnabled(btnAdd, allowed);
    TxtRc::SetRightsEnabled(btnRefresh, allowed);
    TxtRc::SetRightsEnabled(btnConfig, allowed);
    // The tool tips are the buttons' own while allowed.
    if (allowed) {
        btnAdd->setToolTip(tr("Add"));
        btnRefresh->setToolTip(tr("Refresh"));
        btnConfig->setToolTip(tr("Configuration"));
    }
}

void DevSearchForm::UpdateAddedFlags()
{
    for (COnlineDevBean* row : qAsConst(m_listShown)) {
        CDeviceBean probe;
        probe.decoderModel = -1;
        probe.address = row->strIp;
        // A row counts as added when DevCheckExist returns 7 for a probe that carries only the
        // address and decoderModel -1.
        row->m_bAdded = CServiceManager::GetInstance()->DevCheckExist(probe) == 7;
    }
    // Reached through UpdateOnlineInfo after every list change, so each change queries the service
    // once per shown row.
    m_pModel->Refresh();
}

void DevSearchForm::SetListVisible(bool visible)
{
    oOnlineEnctableView->setVisible(visible);
}

bool DevSearchForm::IsListVisible() const
{
    // isHidden reads the table's own flag, so the answer holds even while the whole panel is
    // hidden.
    return !oOnlineEnctableView->isHidden();
}

void DevSearchForm::Update(CDiscoveryBean* bean)
{
    // Answers are dropped while the panel is hidden or being destroyed; the signal carries a copy,
    // so the caller keeps its bean.
    if (bean && m_bObserverActive)
        emit updateDate_sig(*bean);
}

bool DevSearchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ToolPanel && event->type() == QEvent::MouseButtonPress)
        emit click_title();
    // Every event still goes on to the base filter.
    return WaitTaskWidget::eventFilter(watched, event);
}

void DevSearchForm::showEvent(QShowEvent* event)
{
    WaitTaskWidget::showEvent(event);
    // Room for the menu arrow beside the text, in the style now in force.
    btnAdd->setMinimumWidth(0);
    btnAdd->setMinimumWidth(btnAdd->sizeHint().width() + 12);
    // The keys are written once after each SetDeviceType, on the first show that follows it.
    if (!m_bConfigReady) {
        DevSearchConfig::InitSearchConfig(m_nType);
        m_bConfigReady = true;
    }
    m_bObserverActive = true;
    // The interval is set before StartCycle starts the timer, so each show begins a full period.
    m_pTimer->setInterval(m_nCycleMs);
    StartCycle();
    UpdateOnlineInfo();
}

void DevSearchForm::hideEvent(QHideEvent* event)
{
    m_bObserverActive = false;
    m_pTimer->stop();
    WaitTaskWidget::hideEvent(event);
}

void DevSearchForm::StartCycle()
{
    m_pTimer->start();
    // During the first period, answers go straight into the table; after that they wait for the
    // timeout.
    m_bShowAtOnce = true;
    ClearRows(m_listShown);
    ClearRows(m_listCycle);
    UpdateOnlineInfo();
    StartDiscovery();
}

void DevSearchForm::StartDiscovery()
{
    // When no settings object opens, the param keeps the defaults of its own type.
    auto settings = DevConfigIni::OpenExisting();
    auto* param = new SendProbeParam;
    if (settings) {
        settings->beginGroup(DevSearchConfig::GroupName(m_nType));
        param->nAutoSearch = settings->value(QStringLiteral("EnableAuto"), false).toBool() ? 1 : 0;
        param->nIpSegment = settings->value(QStringLiteral("EnableSection"), false).toBool() ? 1 : 0;
        param->strStartAddr = settings->value(QStringLiteral("StartAddress")).toString();
        param->strEndAddr = settings->value(QStringLiteral("EndAddress")).toString();
    }
    // The param crosses to a pool thread as a void pointer and SendProbe takes ownership, so it
    // must not be touched here after this call.
    QtConcurrent::run(&DevSearchForm::SendProbe, static_cast<void*>(param));
}

void DevSearchForm::SendProbe(void* param)
{
    // Owning the param frees it on every return path.
    std::unique_ptr<SendProbeParam> p(static_cast<SendProbeParam*>(param));
    if (!p)
        return;
    // One call may send both probes: auto first, then the segment.
    if (p->nAutoSearch == 1)
        CServiceManager::GetInstance()->DevOnvifDiscovery();
    if (p->nIpSegment == 1) {
        // The segment comes from an editable file: only a well-formed one is probed.
        if (!DevSearchConfig::IsValidSegment(p->strStartAddr, p->strEndAddr)) {
            QV_LOG(3, QStringLiteral("Invalid search segment ignored"));
            return;
        }
        const unsigned start = CCommonUtil::ToULongIp(p->strStartAddr.toUtf8().toStdString());
        const unsigned end = CCommonUtil::ToULongIp(p->strEndAddr.toUtf8().toStdString());
        CServiceManager::GetInstance()->DevOnvifDiscovery(start, end);
    }
}

bool DevSearchForm::Contains(const QList<COnlineDevBean*>& list, const CDiscoveryBean& bean)
{
    // Compares through the CDiscoveryBean base, so COnlineDevBean's own fields such as m_bChecked
    // and m_bAdded do not count.
    for (const COnlineDevBean* row : list)
        if (static_cast<const CDiscoveryBean&>(*row) == bean)
            return true;
    return false;
}

void DevSearchForm::ClearRows(QList<COnlineDevBean*>& list)
{
    // The lists own their rows; qDeleteAll frees them before the pointers are dropped.
    qDeleteAll(list);
    list.clear();
}

void DevSearchForm::onLineDevUpdate_slot(CDiscoveryBean oBean)
{
    // Type 0 keeps everything but PMR answers, type 1 keeps only PMR answers, and other types keep
    // all.
    const bool pmr = oBean.strDevType == "PMR";
    if ((m_nType == 0 && pmr) || (m_nType == 1 && !pmr))
        return;
    // During the first period new answers show at once; both lists keep one row per distinct
    // answer.
    if (m_bShowAtOnce && !Contains(m_listShown, oBean)) {
        m_listShown.append(new COnlineDevBean(oBean));
        UpdateOnlineInfo();
    }
    if (!Contains(m_listCycle, oBean))
        m_listCycle.append(new COnlineDevBean(oBean));
}

void DevSearchForm::OnTimeOut()
{
    m_bShowAtOnce = false;
    // Walks backwards so that takeAt does not shift the indexes still to visit; rows that got no
    // answer this period are freed.
    for (int i = m_listShown.size() - 1; i >= 0; --i) {
        if (!Contains(m_listCycle, *m_listShown.at(i)))
            delete m_listShown.takeAt(i);
    }
    // Answers that are new this period are appended as copies, because m_listCycle is freed just
    // below. E.g. shown {A,B} with cycle {B,C} ends as {B,C}.
    for (const COnlineDevBean* row : qAsConst(m_listCycle)) {
        if (!Contains(m_listShown, *row)) {
            auto* copy = new COnlineDevBean(*row);
            m_listShown.append(copy);
        }
    }
    UpdateOnlineInfo();
    ClearRows(m_listCycle);
    // The next probe starts right away, while the timer keeps running for the next period.
    StartDiscovery();
}

void DevSearchForm::UpdateOnlineInfo()
{
    lblOnlineInfo->setText(tr("Online Device ") + QStringLiteral("(%1)").arg(m_listShown.size()));
    // Also refreshes the added flags and the model, so every change to the list count ends here.
    UpdateAddedFlags();
}

void DevSearchForm::mouseEnterOnlineView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevSearchForm::onOnlineTableViewHeaderClicked(int column)
{
    // Only the check column's header toggles all rows.
    if (column == 0)
        m_pModel->ToggleCheckAll();
}

void DevSearchForm::show_OnlineViewContextMenu(QPoint pos)
{
    Q_UNUSED(pos)
    if (!btnAdd->isEnabled() || !oOnlineEnctableView->currentIndex().isValid())
        return;
    QMenu menu;
    menu.addAction(m_pWebAction);
    menu.addAction(m_pAddressAction);
    // The menu opens at the cursor, not at the pos the signal reports.
    UiSeam::ExecMenu(&menu, QCursor::pos());
}

void DevSearchForm::onLineDevFilter(QString text)
{
    m_pModel->FilterRows(text);
}

void DevSearchForm::doEditNetworkAddress()
{
    const QModelIndex current = oOnlineEnctableView->currentIndex();
    if (!current.isValid() || current.row() >= m_listShown.size())
        return;
    // A copy is taken because StartCycle below, or a timeout during the modal dialog, frees the
    // shown rows.
    const COnlineDevBean row = *m_listShown.at(current.row());
    const QString ip = QString::fromStdString(row.strIp);
    const int first = ip.section(QLatin1Char('.'), 0, 0).toInt();
    QString mask = QStringLiteral("255.255.255.0");
    if (first >= 2 && first <= 125)
        mask = QStringLiteral("255.0.0.0");
    else if (first >= 129 && first <= 190)
        mask = QStringLiteral("255.255.0.0");
    DevModifyIpAddressDlg dlg(this);
    dlg.SetAddress(ip, mask, QStringLiteral("0.0.0.0"));
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    CDeviceMarker marker;
    marker.strSerial = row.strSerial;
    marker.strIdentity = row.strIdentity;
    marker.strIp = row.strIp;
    marker.nPort = row.nPort;
    CDeviceAddrBean addr;
    addr.strIp = dlg.GetIp().toStdString();
    addr.strMask = dlg.GetMask().toStdString();
    addr.strGateway = dlg.GetGateway().toStdString();
    // The byte arrays keep the raw pointers passed below valid for the whole call.
    const QByteArray user = dlg.GetUserName().toUtf8();
    const QByteArray password = dlg.GetPassword().toUtf8();
    const int result = CServiceManager::GetInstance()->DevOnvifModifyIpAddr(marker, user.constData(), password.constData(), addr);
    if (result == 0) {
        // On success a fresh cycle starts, so the device is found again under its new address.
        StartCycle();
        PopInfo::Info(tr("Configuration succeeded"));
    } else {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
    }
}

void DevSearchForm::doBrowseWebPage()
{
    const QModelIndex current = oOnlineEnctableView->currentIndex();
    if (!current.isValid() || current.row() >= m_listShown.size())
        return;
    const QUrl url = WebPageUrl(*m_listShown.at(current.row()));
    // An empty QUrl from WebPageUrl fails here, so no browser opens.
    if (!url.isValid() || url.isEmpty()) {
        QV_LOG(3, QStringLiteral("Web page of a found device not opened: malformed address or port"));
        return;
    }
    QDesktopServices::openUrl(url);
}

void DevSearchForm::CollectCheckedDevices(QList<CDeviceBean>& out)
{
    out.clear();
    QList<int> rows;
    for (int r = 0; r < m_listShown.size(); ++r) {
        const COnlineDevBean* row = m_listShown.at(r);
        if (!row->m_bChecked)
            continue;
        CDeviceBean d;
        // The name is made from the found model and address.
        d.name = CServiceManager::GetInstance()->MakeupDevCamName(1, row->strModel.c_str(), row->strIp.c_str());
        d.address = row->strIp;
        d.port = row->nPort;
        d.model = row->strModel;
        d.configText = row->strConfig;
        d.version = row->strVersion;
        d.deviceCategory = m_nType == 1 ? 1 : 0;
        d.decoderModel = m_nType == 1 ? 130 : -1;
        out.append(d);
        // The row indexes are kept so that ticks are cleared only after credentials are settled.
        rows << r;
    }
    if (out.isEmpty()) {
        PopInfo::Info(tr("Please select the desired device to add."));
        return;
    }
    const QString group = userGroup(m_nType);
    QString user = DevConfigIni::Read(group, QStringLiteral("User"));
    QString password;
    // With no stored user, one prompt covers every row; a cancel empties out, so the callers emit
    // nothing and the ticks stay.
    if (user.isEmpty()) {
        Dev_AddEncodeInfo dlg(this);
        if (UiSeam::Exec(&dlg) != QDialog::Accepted) {
            out.clear();
            return;
        }
        user = dlg.GetUserName();
        password = dlg.GetPassword();
    } else {
        // The stored password is kept encrypted and decrypted here.
        password = DevConfigIni::DecryptPassword(DevConfigIni::Read(group, QStringLiteral("Password")));
    }
    for (CDeviceBean& d : out) {
        d.userName = user.toStdString();
        d.password = password.toStdString();
    }
    // Written back on each add, so the credentials entered at the prompt are reused next time.
    DevConfigIni::WriteCredentials(group, QStringLiteral("User"), user, QStringLiteral("Password"), password);
    for (int r : qAsConst(rows))
        m_listShown.at(r)->m_bChecked = false;
}

void DevSearchForm::addToDefaultGroup_slot()
{
    QList<CDeviceBean> list;
    CollectCheckedDevices(list);
    // Group id -1 stands for the default group.
    if (!list.isEmpty())
        emit add_to_group(-1, list);
}

void DevSearchForm::addToGroup_slot()
{
    QList<CDeviceBean> list;
    CollectCheckedDevices(list);
    if (list.isEmpty())
        return;
    DevSelectGroupDlg dlg(this);
    // Cancelling the group choice adds nothing and keeps the ticks, which CollectCheckedDevices
    // has already cleared.
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    emit add_to_group(dlg.m_lGroupId, list);
}

void DevSearchForm::on_btnRefresh_clicked()
{
    StartCycle();
}

void DevSearchForm::on_btnConfig_clicked()
{
    DevSearchConfig dlg(this);
    dlg.SetDeviceType(m_nType);
    // An accepted configuration takes effect at once through a fresh cycle; a cancel leaves the
    // running cycle as it is.
    if (UiSeam::Exec(&dlg) == QDialog::Accepted)
        StartCycle();
}
