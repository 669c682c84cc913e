/*
 * Builds the users page: a toolbar with Add, Edit, Delete and a search box above a table backed by
 * UserModel, which reads m_users by pointer. RefreshUserList asks the service for all users and
 * keeps the logged-in user plus every user whose level number is larger. Add and Edit open the
 * UserInfo dialog and refresh when it returns 1. Delete asks for confirmation, drops the logged-in
 * user's own id and deletes the rest. The model holds the checked ids, the filter and the hover
 * row.
 */
#include "admin_userform.h"
#include "CServiceManager.h"
#include "admin_userinfo.h"
#include "admin_usermodel.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
// Permission number queried in RefreshPage to enable Add and Delete.
constexpr int kPermManageUsers = 29;

CustomIconBtn* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new CustomIconBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setFixedHeight(31);
    b->setIconSize(QSize(24, 24));
    return b;
}

void showFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}
} // namespace

UserForm::UserForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("UserForm"));
    resize(654, 469);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("verticalFrame"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(10, 0, 10, 0);
    auto* bar = new QFrame(frame);
    bar->setObjectName(QStringLiteral("userF"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 5, 0, 5);
    m_btnAdd = makeButton(bar, "btnAdd", tr("Add"));
    m_btnEdit = makeButton(bar, "btnEdit", tr("Edit"));
    m_btnDel = makeButton(bar, "btnDel", tr("Delete"));
    barLayout->addWidget(m_btnAdd);
    barLayout->addWidget(m_btnEdit);
    barLayout->addWidget(m_btnDel);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_search = new SearchEdit(bar);
    m_search->setObjectName(QStringLiteral("oSearchWidget"));
    m_search->setFixedWidth(180);
    barLayout->addWidget(m_search);
    frameLayout->addWidget(bar);
    m_table = new TableViewEx(frame);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->horizontalHeader()->setStretchLastSection(true);
    frameLayout->addWidget(m_table);
    outer->addWidget(frame);
    // Binds on_btnAdd_clicked, on_btnEdit_clicked, on_btnDel_clicked and
    // on_tableView_doubleClicked by the object names set above; renaming the frame and bar
    // afterwards does not affect these connections.
    QMetaObject::connectSlotsByName(this);

    m_btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    m_btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    frame->setObjectName(QStringLiteral("PanelBackgroud"));
    bar->setObjectName(QStringLiteral("ToolPanel"));

    // The model reads m_users through a pointer and has no parent; the destructor detaches it from
    // the view and deletes it.
    m_pModel = new UserModel(m_table, &m_users, nullptr);
    m_table->setModel(m_pModel);
    m_table->setColumnWidth(0, 25);
    m_table->setColumnWidth(1, 200);
    m_table->setColumnWidth(2, 100);
    connect(m_table, &QTableView::entered, this, &UserForm::mouseEnterView);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionPressed, this, &UserForm::onTableViewHeaderClicked);
    connect(m_search, &SearchEdit::input_changed, this, &UserForm::onFilter);
    RefreshUserList();
}

UserForm::~UserForm()
{
    // Detaching first keeps the view from holding a deleted model.
    m_table->setModel(nullptr);
    delete m_pModel;
}

void UserForm::RefreshPage()
{
    // Only a result of 1 enables the buttons; Edit is left as it is.
    const bool allowed = CServiceManager::GetInstance()->SessionQueryUserPermission(kPermManageUsers) == 1;
    TxtRc::SetRightsEnabled(m_btnAdd, allowed);
    TxtRc::SetRightsEnabled(m_btnDel, allowed);
    RefreshUserList();
}

void UserForm::RefreshUserList()
{
    m_users.clear();
    // Ticks are cleared so no id of a user that may have vanished stays selected.
    m_pModel->CheckedIds().clear();
    std::list<CUserBean> users;
    const int r = CServiceManager::GetInstance()->UserQueryElement(users);
    // On failure the list stays empty and the model is refreshed to show that.
    if (r != 0) {
        showFailure(TxtErrCode::GetInstance()->GetText(r));
        m_pModel->Refresh();
        return;
    }
    CUserBean me;
    CServiceManager::GetInstance()->SessionQueryUserInfo(me);
    for (const CUserBean& u : users)
        if (u.userLevel > me.userLevel || u.userId == me.userId)
            m_users.append(u);
    m_pModel->Refresh();
}

void UserForm::on_btnAdd_clicked()
{
    UserInfo dlg(nullptr, this);
    if (UiSeam::Exec(&dlg) == 1)
        RefreshUserList();
}

void UserForm::on_btnEdit_clicked()
{
    const QList<qint64>& checked = m_pModel->CheckedIds();
    // Exactly one ticked row is required; zero or several show a notice.
    if (checked.size() != 1) {
        showFailure(tr("Please select one user."));
        return;
    }
    for (const CUserBean& u : qAsConst(m_users)) {
        if (checked.contains(u.userId)) {
            // The dialog gets a copy, so m_users only changes through the refresh after it is
            // accepted.
            CUserBean copy = u;
            UserInfo dlg(&copy, this);
            if (UiSeam::Exec(&dlg) == 1)
                RefreshUserList();
            return;
        }
    }
}

void UserForm::on_btnDel_clicked()
{
    std::list<long long> ids(m_pModel->CheckedIds().begin(), m_pModel->CheckedIds().end());
    CUserBean me;
    CServiceManager::GetInstance()->SessionQueryUserInfo(me);
    if (ids.empty()) {
        showFailure(tr("Please select one or more users."));
        return;
    }
    // 1 is taken as Yes; any other answer cancels the delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    // The own account is known by the logged-in user's id and never deleted.
    bool skipped = false;
    for (auto it = ids.begin(); it != ids.end(); ++it) {
        if (*it == me.userId) {
            // Only the first matching id is removed, and the loop stops at once, before the erased
            // iterator could be advanced.
            ids.erase(it);
            skipped = true;
            break;
        }
    }
    // When the own account was the only ticked row, an empty list is sent.
    const int r = CServiceManager::GetInstance()->UserDelElements(ids);
    if (r != 0) {
        showFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    RefreshUserList();
    // The notice comes after the refresh, so the table already shows the remaining users.
    if (skipped)
        showFailure(tr("Skip deleting user(%1), cause: users cannot delete themselves.").arg(QString::fromStdString(me.userName)));
}

void UserForm::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void UserForm::onTableViewHeaderClicked(int column)
{
    // Column 0 is the tick column; a press on its header ticks or unticks every row.
    if (column == 0)
        m_pModel->ToggleCheckAll();
}

void UserForm::on_tableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // A double-click opens the editor only while Edit is enabled, and it still needs exactly one
    // ticked row.
    if (m_btnEdit->isEnabled())
        on_btnEdit_clicked();
}

void UserForm::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}
