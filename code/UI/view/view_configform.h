#pragma once
// View configuration page: the operator's own views in a table to add, edit and delete;
// reloaded whenever the service reports that the views changed.
#include <QList>
#include <QModelIndex>
#include "IObserver.h"
#include "page_form.h"
#include "svc_rec_common.h"
#include "svc_rec_view.h"

class CustomIconBtn;
class SearchEdit;
class TableViewEx;
class ViewConfigModel;

class ViewConfigForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit ViewConfigForm(QWidget* parent = nullptr);
    ~ViewConfigForm() override;
    void RefreshPage() override;
    void Update(CEventBean* event) override;

    void LoadViews();
    ViewConfigModel* Model() const { return m_pModel; }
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
    void OnReportEvent(CEventBean* pEvent);

private:
    QList<CViewBean> m_views;
    ViewConfigModel* m_pModel = nullptr;
    CustomIconBtn* m_btnAdd = nullptr;
    CustomIconBtn* m_btnEdit = nullptr;
    CustomIconBtn* m_btnDel = nullptr;
    SearchEdit* m_searchEdit = nullptr;
    TableViewEx* m_table = nullptr;
};
