#pragma once
// Sequence resource page: every sequence resource in a table to add, edit, delete, enable and
// disable; reloaded whenever the service reports that the sequences changed.
#include <QList>
#include "svc_rec_view.h"
#include "view_list_form.h"

class PatrolModel;

class PatrolForm : public ViewListForm
{
    Q_OBJECT
public:
    explicit PatrolForm(QWidget* parent = nullptr);

    void LoadPatrols() { LoadRows(); }
    PatrolModel* Model() const { return m_pModel; }

protected:
    void ClearRows() override;
    int QueryRows() override;
    void OpenEditor(COMMON_ID id) override;
    int DeleteRows(std::list<CBatchTaskResult>& rows) override;

private slots:
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();

private:
    void SetEnabled(int enable);

    QList<CPatrolBean> m_patrols;
    PatrolModel* m_pModel = nullptr;
    CustomIconBtn* m_btnEnable = nullptr;
    CustomIconBtn* m_btnDisable = nullptr;
};
