#pragma once
// "Import Camera": puts cameras of the online encoding devices into device groups, renames
// a group's cameras and takes them out again.
#include "dialog_ex.h"
#include "svc_types.h"
#include <QList>
#include <QModelIndex>
#include <list>

class CCameraInfo;
class QFrame;
class QLabel;
class QPushButton;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class GroupImport : public DialogEx
{
    Q_OBJECT
public:
    explicit GroupImport(QWidget* parent = nullptr);
    ~GroupImport() override;

    // Makes the group of this identifier the current node of the group tree.
    void SelectGroup(ORG_ID groupId);
    void LoadEncodeTree();
    void LoadGroupTree();

    TreeModel* EncModel() const { return m_pEncModel; }
    TreeModel* GroupModel() const { return m_pGroupModel; }

private slots:
    void on_btnImportSel_clicked();
    void on_btnImportAll_clicked();
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnMouseOverTreeButton(int button);
    void onFilterEnc(QString text);
    void onFilterGroup(QString text);
    void on_addBtn_clicked();

private:
    void Import(std::list<CCameraInfo>& cameras);

    TreeModel* m_pEncModel = nullptr;
    TreeModel* m_pGroupModel = nullptr;
    QFrame* ImportLeftFrame = nullptr;
    QFrame* ImportLeftTopFrame = nullptr;
    QLabel* oDevLabel = nullptr;
    SearchEdit* oEncFilter = nullptr;
    TreeViewEx* oEncTree = nullptr;
    QPushButton* btnImportSel = nullptr;
    QPushButton* btnImportAll = nullptr;
    QFrame* ImportRightFrame = nullptr;
    QFrame* ImportRightTopFrame = nullptr;
    QLabel* oGroupLabel = nullptr;
    SearchEdit* oGroupFilter = nullptr;
    TreeViewEx* oGroupTree = nullptr;
};
