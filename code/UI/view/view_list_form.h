#pragma once
// Resource list page of the view area: Add, Edit and Delete over a checkable table with a search
// box, reloaded whenever the service reports a change of the listed resources. Subclasses give
// the rows, the editor and the delete call.
#include <QModelIndex>
#include <list>
#include "IObserver.h"
#include "page_form.h"
#include "svc_enums.h"
#include "svc_rec_common.h"

class CheckedRowModel;
class CustomIconBtn;
class QHBoxLayout;
class SearchEdit;
class TableViewEx;

class ViewListForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    ViewListForm(tagEventGroup eventGroup, int eventType, QWidget* parent = nullptr);
    ~ViewListForm() override;
    void RefreshPage() override;
    void Update(CEventBean* event) override;

    void LoadRows();
    TableViewEx* Table() const { return m_table; }

protected:
    // Binds the subclass's model, loads the rows and starts listening.
    void SetModel(CheckedRowModel* model);
    // A tool button placed after Delete.
    CustomIconBtn* AddBarButton(const char* name, const QString& text, const QString& normalIcon, const QString& activeIcon);
    QHBoxLayout* Bar() const { return m_bar; }
    // The checked ids, or empty after telling the user to select at least one.
    QList<COMMON_ID> CheckedOrWarn();
    static void ShowFailure(const QString& text);

    virtual void ClearRows() = 0;
    // Fills the row list; answers the service code.
    virtual int QueryRows() = 0;
    // Opens the editor for a new resource (id < 0) or the listed one.
    virtual void OpenEditor(COMMON_ID id) = 0;
    virtual int DeleteRows(std::list<CBatchTaskResult>& rows) = 0;

private slots:
    void onTableViewHeaderClicked(int column);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void OnReportEvent();

private:
    const tagEventGroup m_nEventGroup;
    const int m_nEventType;
    CheckedRowModel* m_pModel = nullptr;
    QHBoxLayout* m_bar = nullptr;
    CustomIconBtn* m_btnAdd = nullptr;
    CustomIconBtn* m_btnEdit = nullptr;
    CustomIconBtn* m_btnDel = nullptr;
    SearchEdit* m_searchEdit = nullptr;
    TableViewEx* m_table = nullptr;
};
