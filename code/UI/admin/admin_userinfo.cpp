/*
 * Implements the dialog that adds or edits a user: level, name, password, and a permission table
 * with camera and device trees for the selected row. All edits go into editedUser.
 * CCommonUtil::ConvertPermToNormal turns a permission code and a part into a key. Menu codes store
 * the key in menuPermissions; other codes store it in resourcePermissions together with a resource
 * id list. Choosing a row shows that code's trees and ticks them from editedUser; changes in a
 * tree are written back to the row's key. For levels 0 and 1 a resource list holds excluded ids,
 * while for operators it holds allowed ids. OK validates the form, encrypts a new password and
 * adds or modifies the user.
 */
#include "admin_userinfo.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "admin_permissioncamerapanel.h"
#include "admin_permissiondevicepanel.h"
#include "admin_privilegeview.h"
#include "custom_edit.h"
#include "nofocus_delegate.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Codes offered to levels 0 and 1 only.
bool adminOnly(int code)
{
    return code == 300 || code == 605 || code == 900 || code == 1000 || code == 1100;
}

// Codes whose rows show no tree.
bool withoutTrees(int code)
{
    switch (code) {
    case 300: case 400: case 605: case 801: case 1000: case 1100: case 1101: case 1200: return true;
    default: return false;
    }
}

// Two-part rows (Two-way Audio and Alarm Configuration) use part 0 for the camera tree and part 1
// for the device tree.
bool twoParts(int code)
{
    return code == 500 || code == 800;
}

bool isMenu(int code)
{
    // A nonzero result from the utility marks a menu permission: a plain key with no resource
    // list.
    return CCommonUtil::IsMenuPermissionType(code) != 0;
}

int convert(int code, int part)
{
    // Callers treat -1 as "no key for this part" and skip it.
    return CCommonUtil::ConvertPermToNormal(code, part);
}

void popInfo(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text));
}

TreeModel* treeModel(DevicePanel* panel)
{
    // Uses the first TreeViewEx found inside the panel; returns null when there is none or its
    // model is not a TreeModel.
    auto* view = panel->findChild<TreeViewEx*>();
    return view ? qobject_cast<TreeModel*>(view->model()) : nullptr;
}

bool menuHas(const CUserBean& u, int k)
{
    return std::find(u.menuPermissions.begin(), u.menuPermissions.end(), k) != u.menuPermissions.end();
}

// Adds each key at most once. A new resource entry has an empty id list, which for administrators
// means nothing is excluded and for operators means nothing is allowed.
void grant(CUserBean& u, int code, std::initializer_list<int> parts)
{
    for (int part : parts) {
        const int k = convert(code, part);
        if (k == -1)
            continue;
        // The menu/resource split is decided by the code, not by the converted key.
        if (isMenu(code)) {
            if (!menuHas(u, k))
                u.menuPermissions.push_back(k);
        } else if (!u.resourcePermissions.count(k)) {
            CUserPermissionParam p;
            p.permissionCode = k;
            u.resourcePermissions[k] = p;
        }
    }
}

} // namespace

UserInfo::UserInfo(CUserBean* user, QWidget* parent) : DialogEx(parent), ui(new UserInfoUi)
{
    SetupUi();
    ui->editUsername->SetRule(EDIT_RULE_WORD, 32, 1);
    ui->editPassword->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    ui->editConfirm->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ui->oCamera->InitTree(true, false, false, false);
    ui->oDevice->InitTree(true, false, false, false);

    resourceTabs = new QTabWidget(nullptr);
    resourceTabs->setObjectName(QStringLiteral("resourceTabs"));
    ui->verticalLayout->addWidget(resourceTabs);

    // The model reads permissionRows by pointer and has no parent; the destructor detaches and
    // deletes it.
    privilegeModel = new PrivilegeModel(ui->oPrivilege, &permissionRows, nullptr);
    ui->oPrivilege->setModel(privilegeModel);
    ui->oPrivilege->setItemDelegate(new NoFocusDelegate(ui->oPrivilege, 100));
    ui->oPrivilege->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->oPrivilege->horizontalHeader()->setMinimumSectionSize(0);
    ui->oPrivilege->setColumnWidth(0, 25);
    // Width 0 hides column 1; this works because the minimum section size was set to 0 above.
    ui->oPrivilege->setColumnWidth(1, 0);
    ui->oPrivilege->setColumnWidth(2, 100);

    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    ui->cbUserLevel->setView(new QListView(ui->cbUserLevel));

    CUserBean current;
    CServiceManager::GetInstance()->SessionQueryUserInfo(current);
    // Must be set before LoadPermissionRows, which returns early for the own account.
    editingSelf = false;
    if (user) {
        addMode = false;
        ui->btnOK->setText(tr("OK"));
        editedUser = *user;
        // The own account is known by the logged-in user's id.
        if (editedUser.userId == current.userId) {
            editingSelf = true;
            ui->cbUserLevel->setEnabled(false);
            ui->editUsername->setEnabled(false);
        }
        // Offered levels are those below the caller, plus the caller's own level when editing
        // self. An Administrator editing an Operator sees only Operator; editing themselves, they
        // see only Administrator, in a disabled combo.
        for (int level = 0; level <= 2; ++level)
            if (level > current.userLevel || (level == current.userLevel && editingSelf))
                ui->cbUserLevel->addItem(UserLevelText(level), level);
        // If the user's level is not offered, findData gives -1 and OK refuses to save.
        ui->cbUserLevel->setCurrentIndex(ui->cbUserLevel->findData(editedUser.userLevel));
        ui->editUsername->setText(QString::fromStdString(editedUser.userName));
        // Both fields start with the stored password string; OK encrypts only when the typed text
        // differs, so an untouched field is sent back as stored.
        ui->editPassword->setText(QString::fromStdString(editedUser.password));
        ui->editConfirm->setText(QString::fromStdString(editedUser.password));
        // reset is false, so the user's stored permissions are kept, except at level 0, where
        // LoadPermissionRows rebuilds them.
        LoadPermissionRows(editedUser.userLevel, false);
    } else {
        addMode = true;
        ui->btnOK->setText(tr("Add"));
        editedUser = CUserBean();
        for (int level = 0; level <= 2; ++level)
            if (level > current.userLevel)
                ui->cbUserLevel->addItem(UserLevelText(level), level);
        // Add mode preselects the first, highest-ranked, level on offer.
        ui->cbUserLevel->setCurrentIndex(ui->cbUserLevel->count() > 0 ? 0 : -1);
        // Nobody below the caller: an operator's table (empty), and OK refuses.
        LoadPermissionRows(ui->cbUserLevel->count() > 0 ? ui->cbUserLevel->itemData(0).toInt() : 2, true);
    }

    connect(ui->oPrivilege, &QAbstractItemView::entered, this, &UserInfo::mouseEnterView);
    connect(ui->oPrivilege->horizontalHeader(), &QHeaderView::sectionPressed, this, &UserInfo::onTableViewHeaderClicked);
    connect(ui->oPrivilege, &PrivilegeView::switch_row, this, &UserInfo::OnSwitchRow);
    connect(ui->oPrivilege, &PrivilegeView::click_check, this, &UserInfo::OnClickCheck);
    connect(ui->oCamera, &DevicePanel::sel_changed, this, &UserInfo::OnSelCamera);
    connect(ui->oDevice, &DevicePanel::sel_changed, this, &UserInfo::OnSelDevice);
    // Connected after the initial selection, so building the dialog does not trigger a permission
    // reset.
    connect(ui->cbUserLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &UserInfo::OnUserLevelChanged);

    // -1 means no permission row has been chosen yet.
    currentRowCode = -1;
    // The trees stay hidden until a row that uses them is chosen.
    ui->oDevice->hide();
    ui->oCamera->hide();
    resourceTabs->hide();
}

UserInfo::~UserInfo()
{
    // The view is detached before its model is deleted.
    ui->oPrivilege->setModel(nullptr);
    delete privilegeModel;
    delete resourceTabs;   // with the trees it holds as tabs
    delete ui;
}

void UserInfo::SetupUi()
{
    setObjectName(QStringLiteral("UserInfo"));
    setWindowTitle(tr("User Info"));
    SetTitle(tr("User Info"));
    resize(900, 620);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(15, 35, 15, 15);
    grid->setHorizontalSpacing(10);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0, 1, 3);

    auto* left = new QGridLayout();
    auto* label = new QLabel(tr("User Level"), this);
    label->setObjectName(QStringLiteral("label"));
    ui->cbUserLevel = new QComboBox(this);
    ui->cbUserLevel->setObjectName(QStringLiteral("cbUserLevel"));
    ui->cbUserLevel->setMinimumWidth(95);
    auto* label2 = new QLabel(tr("Username"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    ui->editUsername = new CustomEdit(this);
    ui->editUsername->setObjectName(QStringLiteral("editUsername"));
    left->addWidget(label, 0, 0);
    left->addWidget(ui->cbUserLevel, 0, 1);
    left->addWidget(label2, 1, 0);
    left->addWidget(ui->editUsername, 1, 1);
    grid->addLayout(left, 1, 0);

    auto* right = new QGridLayout();
    auto* label3 = new QLabel(tr("Password"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    ui->editPassword = new CustomEdit(this);
    ui->editPassword->setObjectName(QStringLiteral("editPassword"));
    auto* label4 = new QLabel(tr("Confirm Password"), this);
    label4->setObjectName(QStringLiteral("label_4"));
    ui->editConfirm = new CustomEdit(this);
    ui->editConfirm->setObjectName(QStringLiteral("editConfirm"));
    right->addWidget(label3, 0, 0);
    right->addWidget(ui->editPassword, 0, 1);
    right->addWidget(label4, 1, 0);
    right->addWidget(ui->editConfirm, 1, 1);
    grid->addLayout(right, 1, 2);
    for (CustomEdit* e : {ui->editUsername, ui->editPassword, ui->editConfirm})
        e->setMaxLength(32);

    ui->oPrivilege = new PrivilegeView(this);
    ui->oPrivilege->setObjectName(QStringLiteral("oPrivilege"));
    grid->addWidget(ui->oPrivilege, 2, 0);

    ui->oConfig = new QFrame(this);
    ui->oConfig->setObjectName(QStringLiteral("oConfig"));
    // Click-only focus: tabbing skips the tree area; the tab order below runs from the table to
    // OK.
    ui->oConfig->setFocusPolicy(Qt::ClickFocus);
    auto* outer = new QVBoxLayout(ui->oConfig);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout = new QVBoxLayout();
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->oCamera = new PermissionCameraPanel(ui->oConfig);
    ui->oCamera->setObjectName(QStringLiteral("oCamera"));
    ui->oDevice = new PermissionDevicePanel(ui->oConfig);
    ui->oDevice->setObjectName(QStringLiteral("oDevice"));
    ui->verticalLayout->addWidget(ui->oCamera);
    ui->verticalLayout->addWidget(ui->oDevice);
    outer->addLayout(ui->verticalLayout);
    grid->addWidget(ui->oConfig, 2, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    ui->btnOK = new QPushButton(tr("OK"), this);
    ui->btnOK->setObjectName(QStringLiteral("btnOK"));
    ui->btnCancel = new QPushButton(tr("Cancel"), this);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ui->btnOK);
    buttons->addWidget(ui->btnCancel);
    grid->addLayout(buttons, 3, 2);

    setTabOrder(ui->cbUserLevel, ui->editUsername);
    setTabOrder(ui->editUsername, ui->editPassword);
    setTabOrder(ui->editPassword, ui->editConfirm);
    setTabOrder(ui->editConfirm, ui->oPrivilege);
    setTabOrder(ui->oPrivilege, ui->btnOK);
    setTabOrder(ui->btnOK, ui->btnCancel);
    // Binds on_btnOK_clicked and on_btnCancel_clicked by the names "btnOK" and "btnCancel"; the
    // constructor's later renaming of the buttons keeps these connections.
    QMetaObject::connectSlotsByName(this);
}

QString UserInfo::UserLevelText(int level)
{
    switch (level) {
    // A lower number is a higher rank; level numbers outside 0 to 2 get empty text.
    case 0: return tr("Super Administrator");
    case 1: return tr("Administrator");
    case 2: return tr("Operator");
    default: return QString();
    }
}

QString UserInfo::PermissionText(int code)
{
    switch (code) {
    case 100: return tr("Live View");
    case 101: return tr("PTZ Control");
    case 102: return tr("Snapshot");
    case 103: return tr("Local Recording");
    case 200: return tr("Play Local Recordings & Snapshots");
    case 201: return tr("Play Remote Recording");
    case 202: return tr("Download Remote Recording");
    case 300: return tr("Edit E-map");
    case 400: return tr("KT Video Wall");
    case 500: return tr("Two-way Audio");
    case 501: return tr("Broadcast");
    case 600: return tr("Group Management");
    case 601: return tr("Encoding Device Management");
    case 602: return tr("Decoding Device Management");
    case 603: return tr("Storage Device Management");
    case 604: return tr("Stream Media Server Management");
    case 605: return tr("Device Management");
    case 700: return tr("Device Configuration");
    case 701: return tr("Device Time Synchronization");
    case 800: return tr("Alarm Configuration");
    case 801: return tr("Alarm Acknowledgement");
    case 900: return tr("Recording Schedule");
    case 1000: return tr("User Management");
    case 1100: return tr("Client Configuration");
    // The row text includes the product name read from customized record 900.
    case 1101: {
        CCustomizedInfo info;
        CServiceManager::GetInstance()->GetSysConfig(900, &info);
        return tr("Exit %1").arg(QString::fromStdString(info.strProductName));
    }
    case 1200: return tr("People Counting");
    default: return QString();
    }
}

void UserInfo::LoadPermissionRows(int level, bool reset)
{
    // Levels 0 and 1 count as administrators: they see the admin-only rows, must have a password,
    // and store their tree choices as exclusions.
    adminLevel = level != 2;
    permissionRows.clear();
    if (editingSelf) {
        // The own account's permissions are shown nowhere and sent back unchanged.
        privilegeModel->checkedCodes.clear();
        privilegeModel->Reset();
        return;
    }
    // Rows follow the order of the capability set; operators do not get the admin-only codes.
    for (int i = 0; i < _PERMISSION_CAPABILITY_COUNT; ++i) {
        const int code = _PERMISSION_CAPABILITY_SET[i];
        if (adminOnly(code) && !adminLevel)
            continue;
        PermissionRow row;
        row.code = code;
        row.text = PermissionText(code);
        permissionRows.append(row);
    }
    // Level 0, a level change, or Add rebuilds the permissions. Administrators are granted every
    // code (500, 501 and 800 with both parts) with nothing excluded; operators end with none, e.g.
    // switching an Administrator to Operator clears everything.
    if (level == 0 || reset) {
        editedUser.menuPermissions.clear();
        editedUser.resourcePermissions.clear();
        if (adminLevel) {
            for (int i = 0; i < _PERMISSION_CAPABILITY_COUNT; ++i) {
                const int code = _PERMISSION_CAPABILITY_SET[i];
                // 501 is not a two-part row, yet its defaults include part 1; OnClickCheck removes
                // both parts on untick.
                if (code == 500 || code == 501 || code == 800)
                    grant(editedUser, code, {0, 1});
                else
                    grant(editedUser, code, {0});
            }
        }
    }
    // Ticks are recomputed from editedUser: a menu row by its part-0 key, a resource row when any
    // of its parts (two for 500 and 800) has an entry.
    privilegeModel->checkedCodes.clear();
    for (const PermissionRow& row : qAsConst(permissionRows)) {
        bool ticked = false;
        if (isMenu(row.code)) {
            const int k0 = convert(row.code, 0);
            ticked = k0 != -1 && menuHas(editedUser, k0);
        } else {
            for (int part = 0; part < (twoParts(row.code) ? 2 : 1); ++part) {
                const int k = convert(row.code, part);
                if (k != -1 && editedUser.resourcePermissions.count(k))
                    ticked = true;
            }
        }
        if (ticked && !privilegeModel->checkedCodes.contains(row.code))
            privilegeModel->checkedCodes.append(row.code);
    }
    privilegeModel->Reset();
}

void UserInfo::on_btnOK_clicked()
{
    // Checks run in this order: name, matching passwords, admin password, level. The first failure
    // shows a notice and keeps the dialog open.
    if (ui->editUsername->text().isEmpty()) {
        popInfo(1, tr("Please enter a username."));
        return;
    }
    if (ui->editPassword->text() != ui->editConfirm->text()) {
        popInfo(1, tr("The passwords entered are not the same. Please try again."));
        return;
    }
    // Only administrator levels need a password; an operator may have an empty one.
    if (adminLevel && ui->editPassword->text().isEmpty()) {
        popInfo(1, tr("The admin password must be set."));
        return;
    }
    // No level to give (nobody ranks below the caller): refused here, never level 0.
    if (ui->cbUserLevel->currentIndex() < 0) {
        popInfo(0, TxtErrCode::GetInstance()->GetText(USER_ERR_NO_RIGHT));
        return;
    }
    // editedUser is only filled after all checks pass.
    editedUser.userLevel = ui->cbUserLevel->currentData().toInt();
    editedUser.userName = ui->editUsername->text().toUtf8().toStdString();
    const std::string typed = ui->editPassword->text().toUtf8().toStdString();
    // Encrypt gets editedUser.password as its output; an unchanged password in edit mode goes back
    // exactly as loaded.
    if (addMode || typed != editedUser.password)
        CCommonUtil::Encrypt(typed, editedUser.password);
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = addMode ? svc->UserAddElement(editedUser) : svc->UserModifyElement(editedUser);
    // Success closes the dialog with accept, which the users page treats as a cue to refresh; a
    // nonzero result shows its error text and leaves the dialog open.
    if (r == 0) {
        accept();
        return;
    }
    popInfo(0, TxtErrCode::GetInstance()->GetText(r));
}

void UserInfo::on_btnCancel_clicked()
{
    reject();
}

void UserInfo::OnUserLevelChanged(int index)
{
    // Every level change resets the permissions to that level's defaults, discarding any edits
    // made so far.
    LoadPermissionRows(ui->cbUserLevel->itemData(index).toInt(), true);
}

void UserInfo::mouseEnterView(QModelIndex index)
{
    privilegeModel->SetHoverRow(index.row());
}

void UserInfo::onTableViewHeaderClicked(int column)
{
    // Only the tick column's header acts, and never for the own account, whose table is empty.
    if (column != 0 || editingSelf)
        return;
    privilegeModel->ToggleCheckAll();
    // Granting skips keys already present, so tree choices made earlier survive a tick-all;
    // untick-all clears both permission sets.
    if (privilegeModel->allChecked) {
        for (const PermissionRow& row : qAsConst(permissionRows)) {
            if (twoParts(row.code))
                grant(editedUser, row.code, {0, 1});
            else
                grant(editedUser, row.code, {0});
        }
    } else {
        editedUser.menuPermissions.clear();
        editedUser.resourcePermissions.clear();
    }
    // The displayed tree may no longer match editedUser, so it is hidden until a row is chosen
    // again.
    HideResourceTabs();
}

void UserInfo::OnClickCheck(QModelIndex index)
{
    if (!index.isValid() || index.row() >= permissionRows.size())
        return;
    const int code = permissionRows.at(index.row()).code;
    // The model's checkedCodes decides whether this click grants or revokes.
    const bool ticked = privilegeModel->checkedCodes.contains(code);
    if (isMenu(code)) {
        const int k = convert(code, 0);
        if (k != -1) {
            if (!ticked)
                editedUser.menuPermissions.remove(k);
            else if (!menuHas(editedUser, k))
                editedUser.menuPermissions.push_back(k);
        }
    } else {
        // Broadcast's defaults hold both parts: an untick revokes both.
        const bool both = twoParts(code) || (code == 501 && !ticked);
        // Example: ticking 501 adds only its part-0 key, while unticking it removes both the
        // part-0 and part-1 keys.
        for (int part = 0; part < (both ? 2 : 1); ++part) {
            const int k = convert(code, part);
            if (k == -1)
                continue;
            if (!ticked) {
                editedUser.resourcePermissions.erase(k);
            } else if (!editedUser.resourcePermissions.count(k)) {
                CUserPermissionParam p;
                p.permissionCode = k;
                editedUser.resourcePermissions[k] = p;
            }
        }
    }
    // The row's trees are then shown and ticked from the updated permissions.
    OnSwitchRow(index);
}

void UserInfo::HideResourceTabs()
{
    // removeTab leaves the panels alive, so ShowResourceTabs can add them again.
    while (resourceTabs->count() > 0)
        resourceTabs->removeTab(0);
    resourceTabs->hide();
    ui->oCamera->hide();
    ui->oDevice->hide();
}

void UserInfo::ShowResourceTabs(bool showDevice, bool showCamera)
{
    while (resourceTabs->count() > 0)
        resourceTabs->removeTab(0);
    // When both trees are shown, the camera tab comes first and the device tab second.
    if (showCamera) {
        resourceTabs->addTab(ui->oCamera, tr("Camera"));
        ui->oCamera->show();
    } else {
        ui->oCamera->hide();
    }
    if (showDevice) {
        resourceTabs->addTab(ui->oDevice, tr("Device"));
        ui->oDevice->show();
    } else {
        ui->oDevice->hide();
    }
    resourceTabs->setVisible(showDevice || showCamera);
}

// Ids of the panel's nodes of one kind, in tree order.
static void collectIds(TreeModel* model, int nodeType, std::list<long long>& ids)
{
    if (!model)
        return;
    QList<TreeItem*> items;
    model->GetAllItems(nullptr, items);
    for (TreeItem* item : qAsConst(items))
        if (item->bean.nodeType == nodeType)
            ids.push_back(TreeModel::ToId(item->bean.value));
}

void UserInfo::CollectDeviceIds(DevicePanel* panel, std::list<long long>& ids)
{
    collectIds(treeModel(panel), TREE_NODE_DEVICE, ids);
}

void UserInfo::CollectCameraIds(DevicePanel* panel, std::list<long long>& ids)
{
    collectIds(treeModel(panel), TREE_NODE_CHANNEL, ids);
}

void UserInfo::ShowEntry(DevicePanel* panel, int key, int mask, bool cameras)
{
    auto it = editedUser.resourcePermissions.find(key);
    // With no entry for the key, the tree is shown with nothing ticked.
    if (it == editedUser.resourcePermissions.end()) {
        panel->SetCheckedChannels(QList<qint64>(), mask, false);
        return;
    }
    QList<qint64> ticks;
    // Example: cameras 1, 2 and 3 with stored list [2]. An Administrator sees 1 and 3 ticked; an
    // Operator sees only 2.
    if (!adminLevel) {
        for (long long id : it->second.resourceIds)
            ticks.append(id);
    } else {
        // Every resource of the tree but the excluded ones.
        const QSet<long long> excluded(it->second.resourceIds.begin(), it->second.resourceIds.end());
        std::list<long long> all;
        if (cameras)
            CollectCameraIds(panel, all);
        else
            CollectDeviceIds(panel, all);
        for (long long id : all)
            if (!excluded.contains(id))
                ticks.append(id);
    }
    panel->SetCheckedChannels(ticks, mask, false);
}

void UserInfo::OnSwitchRow(QModelIndex index)
{
    if (!index.isValid() || index.row() >= permissionRows.size())
        return;
    currentRowCode = permissionRows.at(index.row()).code;
    const int code = currentRowCode;
    if (withoutTrees(code)) {
        HideResourceTabs();
        return;
    }
    if (twoParts(code)) {
        // Tabs are rebuilt only when not already showing both trees.
        if (resourceTabs->count() != 2)
            ShowResourceTabs(true, true);
        // The device tree shows part 1 and the camera tree part 0; a missing key stops before the
        // later tree is filled.
        const int k1 = convert(code, 1);
        if (k1 == -1)
            return;
        ShowEntry(ui->oDevice, k1, TREE_NODE_DEVICE, false);
        const int k0 = convert(code, 0);
        if (k0 == -1)
            return;
        ShowEntry(ui->oCamera, k0, TREE_NODE_CHANNEL, true);
    } else if (code == 700 || code == 701) {
        ShowResourceTabs(true, false);
        const int k1 = convert(code, 1);
        if (k1 == -1)
            return;
        ShowEntry(ui->oDevice, k1, TREE_NODE_DEVICE, false);
    } else {
        // Every other row with trees uses only the camera tree, with part 0.
        ShowResourceTabs(false, true);
        const int k0 = convert(code, 0);
        if (k0 == -1)
            return;
        ShowEntry(ui->oCamera, k0, TREE_NODE_CHANNEL, true);
    }
}

QList<qint64> UserInfo::TreeChoice(DevicePanel* panel, bool cameras)
{
    QList<qint64> ids;
    if (cameras)
        panel->GetCheckedChannels(ids, false);
    else
        panel->GetCheckedDevices(ids, false);
    // Operators store exactly the ticked ids.
    if (!adminLevel)
        return ids;
    // Administrators keep the unticked resources as their exclusions.
    const QSet<qint64> ticked(ids.begin(), ids.end());
    std::list<long long> all;
    if (cameras)
        CollectCameraIds(panel, all);
    else
        CollectDeviceIds(panel, all);
    // Example: devices 1, 2 and 3 with 1 and 3 ticked gives the exclusion list [2].
    QList<qint64> excluded;
    for (long long id : all)
        if (!ticked.contains(id))
            excluded.append(id);
    return excluded;
}

void UserInfo::StoreTreeChoice(int part, const QList<qint64>& ids, DevicePanel* other, bool otherCameras)
{
    const int k = convert(currentRowCode, part);
    if (k == -1)
        return;
    auto it = editedUser.resourcePermissions.find(k);
    if (it != editedUser.resourcePermissions.end()) {
        // An existing entry has its list replaced wholesale.
        it->second.resourceIds.assign(ids.begin(), ids.end());
    } else {
        CUserPermissionParam p;
        p.permissionCode = k;
        p.resourceIds.assign(ids.begin(), ids.end());
        editedUser.resourcePermissions[k] = p;
        // A new entry also ticks the row in the table, and the viewport is repainted so the tick
        // shows.
        if (!privilegeModel->checkedCodes.contains(currentRowCode))
            privilegeModel->checkedCodes.append(currentRowCode);
        ui->oPrivilege->viewport()->update();
    }
    // Administrators: the other part of a two-part row, granted with every resource excluded
    // when nothing of it is ticked.
    if (adminLevel && twoParts(currentRowCode)) {
        QList<qint64> otherTicks;
        if (otherCameras)
            other->GetCheckedChannels(otherTicks, false);
        else
            other->GetCheckedDevices(otherTicks, false);
        const int otherKey = convert(currentRowCode, part == 0 ? 1 : 0);
        // An entry that already exists for the other key is never overwritten; operators get no
        // such entry.
        if (otherTicks.isEmpty() && otherKey != -1 && !editedUser.resourcePermissions.count(otherKey)) {
            CUserPermissionParam p;
            p.permissionCode = otherKey;
            if (otherCameras)
                CollectCameraIds(other, p.resourceIds);
            else
                CollectDeviceIds(other, p.resourceIds);
            editedUser.resourcePermissions[otherKey] = p;
        }
    }
}

void UserInfo::OnSelCamera()
{
    // A camera change stores part 0, with the device tree as the other half.
    StoreTreeChoice(0, TreeChoice(ui->oCamera, true), ui->oDevice, false);
}

void UserInfo::OnSelDevice()
{
    // A device change stores part 1, with the camera tree as the other half.
    StoreTreeChoice(1, TreeChoice(ui->oDevice, false), ui->oCamera, true);
}
