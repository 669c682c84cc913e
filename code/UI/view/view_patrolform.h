#pragma once
// Sequence resource page: every sequence resource in a table to add, edit, delete, enable and
// disable; reloaded whenever the service reports that the sequences changed.
#include <QList>
#include <QModelIndex>
#include "IObserver.h"
#include "page_form.h"
#include "svc_rec_common.h"
#include "svc_rec_view.h"

class CustomIconBtn;
class SearchEdit;
class TableViewEx;
class PatrolModel;

class PatrolForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit PatrolForm(QWidget* parent = nullptr);
    ~PatrolForm() override;
    void RefreshPage() override;
    void Update(CEventBean* event) override;

    void LoadPatrols();
    PatrolModel* Model() const { return m_pModel; }
    TableViewEx* Table() const { return m_table; }

signals:
    void report_event(CEventBean* event);

private slots:
    void onTableViewHeaderClicked(int column);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();
    void OnReportEvent(CEventBean* pEvent);

private:
    void SetEnabled(int enable);

    QList<CPatrolBean> m_patrols;
    PatrolModel* m_pModel = nullptr;
    CustomIconBtn* m_btnAdd = nullptr;
    CustomIconBtn* m_btnEdit = nullptr;
    CustomIconBtn* m_btnDel = nullptr;
    CustomIconBtn* m_btnEnable = nullptr;
    CustomIconBtn* m_btnDisable = nullptr;
    SearchEdit* m_searchEdit = nullptr;
    TableViewEx* m_table = nullptr;
};
