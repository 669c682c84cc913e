/*
 * Lists the devices of one group in a checkable table and acts on them. showCamera rebuilds
 * m_listRows from the service's group and device records and refreshes GroupDevModelEx, which
 * reads that list and keeps its own m_listChecked set of device ids. The tool bar and double-click
 * act on those ticks, and the context menu acts on the current row. Service events come in through
 * Update, are copied and queued through report_event to OnEventReport, which reloads the group or
 * updates the status of one row. RefreshPage gates the tool bar by right, and the configuration
 * and restart paths check the right again themselves.
 */
#include "device_group_showdev.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_group_dev_modelex.h"
#include "device_group_import.h"
#include "device_group_info.h"
#include "device_page_util.h"
#include "my_messagbox.h"
#include "nofocus_delegate.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <memory>

namespace {

// Puts the group id in the high 32 bits and the device id in the low 32. The device id is cast to
// quint32 first, so a negative id does not sign-fill the group bits. Example: group 3 and device 5
// give 12884901893. showCamera reads the low half back.
long long MemberId(ORG_ID group, qint64 device)
{
    return static_cast<long long>((static_cast<unsigned long long>(group) << 32) | (static_cast<quint32>(device)));
}

} // namespace

GroupShowDev::GroupShowDev(QWidget* parent) : QWidget(parent)
{
    // CEventBean* must be registered to travel through the queued report_event connection below.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    setObjectName(QStringLiteral("GroupShowDev"));
    resize(640, 412);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    verticalFrame = new QFrame(this);
    verticalFrame->setObjectName(QStringLiteral("verticalFrame"));
    auto* layout = new QVBoxLayout(verticalFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolPanel = new QFrame(verticalFrame);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* bar = new QHBoxLayout(ToolPanel);
    bar->setContentsMargins(20, 0, 0, 0);
    bar->setSpacing(6);
    auto makeButton = [this, bar](const char* name, const QString& text, const char* icon) {
        auto* b = new CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        b->SetIcons(QLatin1String(icon), QString(), QString());
        bar->addWidget(b);
        return b;
    };
    oGroupAddBtn = makeButton("oGroupAddBtn", tr("Import Camera"), ":/pic/button/add_normal.png");
    oGroupModifyBtn = makeButton("oGroupModifyBtn", tr("Edit"), ":/pic/button/edit_normal.png");
    oGroupDelBtn = makeButton("oGroupDelBtn", tr("Delete"), ":/pic/button/del_normal.png");
    oGroupConfigBtn = makeButton("oGroupConfigBtn", tr("Configuration"), ":/pic/button/config.png");
    bar->addStretch(1);
    oSearchWidget = new SearchEdit(ToolPanel);
    oSearchWidget->setObjectName(QStringLiteral("oSearchWidget"));
    oSearchWidget->setMinimumWidth(200);
    bar->addWidget(oSearchWidget);
    layout->addWidget(ToolPanel);
    oGroupTableView = new TableViewEx(verticalFrame);
    oGroupTableView->setObjectName(QStringLiteral("oGroupTableView"));
    oGroupTableView->setFrameShape(QFrame::NoFrame);
    layout->addWidget(oGroupTableView, 1);
    outer->addWidget(verticalFrame);
    // Binds the on_<name>_<signal> slots by the object names set above. verticalFrame is renamed
    // only after this call.
    QMetaObject::connectSlotsByName(this);
    verticalFrame->setObjectName(QStringLiteral("PanelBackgroud"));

    m_pCfgAction = new QAction(tr("Configuration"), this);
    m_pRestartAction = new QAction(tr("Restart"), this);
    connect(m_pCfgAction, &QAction::triggered, this, &GroupShowDev::on_remoteCfg);
    connect(m_pRestartAction, &QAction::triggered, this, &GroupShowDev::on_restart);
    oGroupTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(oGroupTableView, &QWidget::customContextMenuRequested, this, &GroupShowDev::showGroupViewContextMenu);
    // The model gets a pointer to m_listRows, so the table changes when that list is filled and
    // Refresh is called. The model must exist before showCamera below.
    m_pModel = new GroupDevModelEx(oGroupTableView, &m_listRows, nullptr);
    oGroupTableView->setModel(m_pModel);
    oGroupTableView->setItemDelegate(new NoFocusDelegate(oGroupTableView, 100));
    showCamera(1);
    // Column 0 is the narrow tick column, and clicking its header toggles every tick.
    const int widths[] = {20, 220, 180, 200};
    for (int c = 0; c < 4; ++c)
        oGroupTableView->setColumnWidth(c, widths[c]);
    connect(oGroupTableView, &QAbstractItemView::entered, this, &GroupShowDev::mouseEnterGroupDevView);
    connect(oGroupTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &GroupShowDev::onGroupTableViewHeaderClicked);
    connect(oSearchWidget, &SearchEdit::input_changed, this, &GroupShowDev::onFilter);
    // Queued, so OnEventReport runs from this widget's event loop after Update has returned.
    connect(this, &GroupShowDev::report_event, this, &GroupShowDev::OnEventReport, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

GroupShowDev::~GroupShowDev()
{
    // Detaches first. The model is then taken off the view before it is deleted, so the view never
    // points at a freed model.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    oGroupTableView->setModel(nullptr);
    delete m_pModel;
}

void GroupShowDev::Update(CEventBean* event)
{
    // The event is copied because the queued slot runs after this call returns. The copy is held
    // in m_parcels until OnEventReport takes it.
    if (event)
        emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void GroupShowDev::RefreshPage()
{
    const bool allowed = DevPageUtil::CanManage();
    for (CustomIconBtn* b : {oGroupAddBtn, oGroupModifyBtn, oGroupDelBtn, oGroupConfigBtn})
        TxtRc::SetRightsEnabled(b, allowed);
}

void GroupShowDev::showCamera(ORG_ID groupId)
{
    // Rows and ticks are cleared and the id is stored first. If the group can't be read, the table
    // is refreshed empty but still keeps this id.
    m_listRows.clear();
    m_pModel->m_listChecked.clear();
    m_lGroupId = groupId;
    CGroupBean group;
    if (CServiceManager::GetInstance()->GroupGetElement(groupId, group) != 0) {
        m_pModel->Refresh();
        return;
    }
    for (const CGroupMember& m : group.members) {
        // Member ids carry the device in the low 32 bits (see MemberId). This line takes them back
        // as a signed 32-bit id.
        const qint32 devId = static_cast<qint32>(static_cast<quint32>(m.id & 0xFFFFFFFFLL));
        CDeviceBean d;
        // An unreadable member is skipped; the rest of the group is still listed.
        if (CServiceManager::GetInstance()->DevGetElement(devId, d) != 0)
            continue;
        CGroupDevBean row;
        row.m_strName = QString::fromStdString(m.name);
        // The display address is used when set; otherwise the raw address is shown.
        row.m_strAddress = QString::fromStdString(d.displayAddress.empty() ? d.address : d.displayAddress);
        row.m_nStatus = d.status;
        row.m_nDevId = devId;
        row.m_nGroupId = static_cast<int>(groupId);
        m_listRows.append(row);
    }
    m_pModel->Refresh();
}

int GroupShowDev::FirstCheckedRow() const
{
    // Ticks are device ids, not row numbers, so the rows are scanned for the first ticked id.
    for (int r = 0; r < m_listRows.size(); ++r)
        if (m_pModel->m_listChecked.contains(qint64(m_listRows.at(r).m_nDevId)))
            return r;
    return -1;
}

void GroupShowDev::on_oGroupAddBtn_clicked()
{
    GroupImport dlg(this);
    dlg.SelectGroup(m_lGroupId);
    UiSeam::Exec(&dlg);
}

void GroupShowDev::on_oGroupModifyBtn_clicked()
{
    // One tick is required. Even then r is -1 if that id has no row.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a record."));
        return;
    }
    const int r = FirstCheckedRow();
    if (r < 0)
        return;
    const CGroupDevBean row = m_listRows.at(r);
    GroupInfo dlg(this);
    dlg.setWindowTitle(tr("Camera Info"));
    dlg.SetGroupName(row.m_strName);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    // The device is read again and only its name is replaced, so every other field goes back as
    // the service holds it.
    CDeviceBean d;
    if (CServiceManager::GetInstance()->DevGetElement(row.m_nDevId, d) != 0)
        return;
    d.name = dlg.GetGroupName().toStdString();
    const int result = CServiceManager::GetInstance()->GroupSetCamera(row.m_nDevId, d);
    if (result != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}

void GroupShowDev::on_oGroupTableView_doubleClicked(QModelIndex index)
{
    // Opens the editor only while the Edit button is enabled, so double-click follows the same
    // right as the button.
    Q_UNUSED(index)
    if (oGroupModifyBtn->isEnabled())
        on_oGroupModifyBtn_clicked();
}

void GroupShowDev::on_oGroupDelBtn_clicked()
{
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting a device may affect existing services. Continue?")) != 1)
        return;
    std::list<long long> members;
    // Each ticked device is turned into a member id of the shown group. On failure the ticks and
    // rows are left as they were.
    for (qint64 dev : qAsConst(m_pModel->m_listChecked))
        members.push_back(MemberId(m_lGroupId, dev));
    const int result = CServiceManager::GetInstance()->GroupDeleteCamera(members);
    if (result != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
        return;
    }
    m_pModel->m_listChecked.clear();
    showCamera(m_lGroupId);
}

void GroupShowDev::on_oGroupConfigBtn_clicked()
{
    on_remoteCfg();
}

void GroupShowDev::on_remoteCfg()
{
    // The menu action is not governed by the tool bar: the right is checked here.
    if (!DevPageUtil::CanManage())
        return;
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a record."));
        return;
    }
    const int r = FirstCheckedRow();
    if (r < 0)
        return;
    const int result = CServiceManager::GetInstance()->DevGotoRemoteConfig(m_listRows.at(r).m_nDevId, 0);
    if (result != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}

void GroupShowDev::on_restart()
{
    if (!DevPageUtil::CanManage())
        return;
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a record."));
        return;
    }
    // Declining also clears every tick and refreshes the table.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to restart the device now?")) != 1) {
        m_pModel->m_listChecked.clear();
        m_pModel->Refresh();
        return;
    }
    std::list<long long> ids;
    // Sends raw device ids here, unlike the member ids that deletion builds.
    for (qint64 dev : qAsConst(m_pModel->m_listChecked))
        ids.push_back(dev);
    const int result = CServiceManager::GetInstance()->DevRebootSystem(ids);
    // Ticks are cleared before the result is checked, so they are gone after both success and
    // failure.
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
    if (result != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}

void GroupShowDev::showGroupViewContextMenu()
{
    // Uses the view's current index, not the click position. The Configuration entry is added only
    // for an online device.
    const int row = oGroupTableView->currentIndex().row();
    if (!oGroupTableView->currentIndex().isValid() || row < 0 || row >= m_listRows.size())
        return;
    QMenu menu;
    if (GroupDevModelEx::IsOnline(m_listRows.at(row).m_nStatus))
        menu.addAction(m_pCfgAction);
    UiSeam::ExecMenu(&menu, QCursor::pos());
}

void GroupShowDev::mouseEnterGroupDevView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void GroupShowDev::onGroupTableViewHeaderClicked(int column)
{
    if (column != 0)
        return;
    // The decision goes by counts. When every row is ticked, the click clears all ticks; otherwise
    // it ticks every row the filter has not hidden. Example: 4 rows all ticked give none ticked,
    // and 4 rows with 1 hidden and none ticked give 3 ticked.
    const bool allChecked = m_pModel->m_listChecked.size() == m_listRows.size();
    m_pModel->m_listChecked.clear();
    if (!allChecked) {
        for (int r = 0; r < m_listRows.size(); ++r)
            if (!oGroupTableView->isRowHidden(r))
                m_pModel->m_listChecked.append(m_listRows.at(r).m_nDevId);
    }
    m_pModel->Refresh();
}

void GroupShowDev::onFilter(QString text)
{
    m_pModel->FilterRows(text);
}

void GroupShowDev::OnEventReport(CEventBean* event)
{
    // Take runs before unique_ptr takes ownership, so the copy made in Update is freed on every
    // path, including the null return.
    m_parcels.Take(event);
    std::unique_ptr<CEventBean> owned(event);
    if (!owned)
        return;
    // Type 35 reloads the whole group. Type 0 sets status B on the first row whose device id
    // equals A, and repaints only columns 0 to 3 of that row.
    if (owned->type == 35) {
        showCamera(m_lGroupId);
    } else if (owned->type == 0) {
        for (int r = 0; r < m_listRows.size(); ++r) {
            if (qint64(m_listRows.at(r).m_nDevId) == owned->A) {
                m_listRows[r].m_nStatus = static_cast<int>(owned->B);
                emit m_pModel->dataChanged(m_pModel->index(r, 0), m_pModel->index(r, 3));
                break;
            }
        }
    }
}
