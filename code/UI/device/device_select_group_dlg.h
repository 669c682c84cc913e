#pragma once
// "Select Group": picks the device group that added devices go to, and creates new groups.
#include "dialog_ex.h"
#include "svc_types.h"

class QFrame;
class QLabel;
class QPushButton;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class DevSelectGroupDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit DevSelectGroupDlg(QWidget* parent = nullptr);
    ~DevSelectGroupDlg() override;

    ORG_ID GetGroupId() const { return m_lGroupId; }
    TreeViewEx* GroupTree() const { return oGroupTree; }

    // The chosen group after OK; the default group 1 until then.
    ORG_ID m_lGroupId = 1;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();
    void on_addBtn_clicked();
    void onFilterGroup(QString str);

private:
    void LoadGroups();

    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QPushButton* addBtn = nullptr;
    SearchEdit* oGroupFilter = nullptr;
    TreeViewEx* oGroupTree = nullptr;
    TreeModel* m_model = nullptr;
};
