#pragma once
// Users page: the own account and the users ranked below the logged-in user, with Add, Edit,
// Delete, a keyword filter and sorting.
#include <QList>
#include <QModelIndex>
#include "page_form.h"
#include "svc_rec_session.h"

class CustomIconBtn;
class SearchEdit;
class TableViewEx;
class UserModel;

class UserForm : public PageForm
{
    Q_OBJECT
public:
    explicit UserForm(QWidget* parent = nullptr);
    ~UserForm() override;

    void RefreshPage() override;

    UserModel* Model() const { return m_pModel; }
    const QList<CUserBean>& Users() const { return m_users; }

private slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void mouseEnterView(QModelIndex index);
    void onTableViewHeaderClicked(int column);
    void on_tableView_doubleClicked(QModelIndex index);
    void onFilter(QString str);
    void RefreshUserList();

private:
    CustomIconBtn* m_btnAdd = nullptr;
    CustomIconBtn* m_btnEdit = nullptr;
    CustomIconBtn* m_btnDel = nullptr;
    SearchEdit* m_search = nullptr;
    TableViewEx* m_table = nullptr;
    QList<CUserBean> m_users;
    UserModel* m_pModel = nullptr;
};
