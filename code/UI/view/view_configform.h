#pragma once
// View configuration page: the operator's own views in a table to add, edit and delete;
// reloaded whenever the service reports that the views changed.
#include <QList>
#include "svc_rec_view.h"
#include "view_list_form.h"

class ViewConfigModel;

class ViewConfigForm : public ViewListForm
{
    Q_OBJECT
public:
    explicit ViewConfigForm(QWidget* parent = nullptr);

    void LoadViews() { LoadRows(); }
    ViewConfigModel* Model() const { return m_pModel; }

protected:
    void ClearRows() override;
    int QueryRows() override;
    void OpenEditor(COMMON_ID id) override;
    int DeleteRows(std::list<CBatchTaskResult>& rows) override;

private:
    QList<CViewBean> m_views;
    ViewConfigModel* m_pModel = nullptr;
};
