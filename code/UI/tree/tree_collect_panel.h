/*
 * Declares the favourites panel: a QWidget that is also an IObserver of CEventBean service events,
 * laid out from CollectPanelUi as a row of add and delete buttons above a search box and a
 * TreeViewEx, with a TreeModel pointer for the tree data. Public setters configure checking, drag
 * behaviour, use type and button visibility, and its signals report tree clicks, checks and
 * channel selection to the owner.
 */
#pragma once
// "My Favorites": the tree of favourites folders and their video channels, kept by the service.
#include <QModelIndex>
#include <QWidget>
#include <atomic>
#include <list>
#include "CServiceManager.h"
#include "IObserver.h"

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SearchEdit;
class TreeItem;
class TreeModel;
class TreeViewEx;

// Widgets of the panel's form.
struct CollectPanelUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QFrame* framePanel = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TreeViewEx* treeView = nullptr;
};

// Update overrides the IObserver entry point for CEventBean events; the report_event signal and
// OnEventReport slot are declared beside it.
class CollectPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit CollectPanel(QWidget* parent = nullptr);
    ~CollectPanel() override;

    void Update(CEventBean* event) override;

    void InitTree(bool dragEnable, bool dragOffline, bool dragParents);
    void SetCheckable(bool checkable);
    void SetUseType(int useType);
    bool GetCheckedChannels(QList<qint64>& ids, bool warn);
    void SetCheckedChannels(const QList<qint64>& ids, int typeMask, bool flag);
    void UncheckAll();
    void HideAddButton();
    void HideDeleteButton();
    void HideButtonBar();
    void EditItem(const QModelIndex& index);

signals:
    void connect_live(QModelIndex& index);
    void click_left_button(long button, QModelIndex& index);
    void report_event();
    void select_chn(CHN_ID lChnId);
    void check_changed();

public slots:
    void ResetModel();
    void OnMultiAddChns(ORG_ID lOrgId, QList<CHN_ID>& oChnList);
    void OnMutiDeleteCollection();
    void OnDoubleClickItem(QModelIndex& index);
    void OnLeftButtonClieck(long button, QModelIndex& index);
    void ChangeCollectName(QModelIndex index, QVariant value);
    void OnEventReport();
    void OnAddOneChn(CHN_ID lChnId);
    void OnOpenAddChnDialog();
    void OnFilter(QString strKey);
    void OnDeleteOneChn(CHN_ID lChnId);
    void OnMouseOverTreeButton(int button);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LoadFolderContent(TreeItem* folder);
    void AddChannelNode(CHN_ID channel, TreeItem* parent);
    TreeItem* AddFolderNode(const COrgBean& org, TreeItem* parent);
    void AddNewFolder(const QModelIndex& index);
    QString GetNewFolderName(const TreeItem* parent) const;
    bool CheckFolderName(const QModelIndex& index, const QVariant& value, COrgBean& org);
    void AddChnsToFolder(ORG_ID folder, const std::list<qint64>& channels);
    void DelChnsFromFolder(ORG_ID folder, const std::list<CHN_ID>& channels);
    void DeleteFolders(const QList<TreeItem*>& items);
    bool IsTopLevel(const TreeItem* item) const;

    // A std::atomic, so the shown state can be written and read from different threads without a
    // data race.
    std::atomic<bool> m_bVisible{false};
    // The struct holds only raw pointers, each starting as nullptr.
    CollectPanelUi* ui = nullptr;
    TreeModel* m_pModel = nullptr;
    bool m_bCheckable = false;
    // Defaults to 1; SetUseType is the public setter declared for it.
    int m_nUseType = 1;
    // Plain flag, starting false.
    bool m_bRefreshPending = false;
};
