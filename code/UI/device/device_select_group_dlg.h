#pragma once
// "Select Group": picks the device group that added devices go to.
#include "dialog_ex.h"
#include "svc_types.h"

class QPushButton;
class TreeModel;
class TreeViewEx;

class DevSelectGroupDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit DevSelectGroupDlg(QWidget* parent = nullptr);
    ~DevSelectGroupDlg() override;

    ORG_ID GetGroupId() const { return m_lGroupId; }
    TreeViewEx* GroupTree() const { return m_tree; }

    // The chosen group after OK; the default group 1 until then.
    ORG_ID m_lGroupId = 1;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    void LoadGroups();

    TreeViewEx* m_tree = nullptr;
    TreeModel* m_model = nullptr;
};
