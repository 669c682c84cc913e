#pragma once
// History section of the live page's side panel: the channels played live last, as the
// service keeps them, under one root node; a double click plays a channel again.
#include <QModelIndex>
#include <QWidget>
#include <list>
#include "svc_types.h"

class QFrame;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class SearchEdit;
class TreeItem;
class TreeModel;
class TreeViewEx;

class HistoryPanelUi
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* framePanel = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame11 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* delAll = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TreeViewEx* treeView = nullptr;
    void setupUi(QWidget* w);
};

class HistoryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryPanel(QWidget* parent = nullptr);
    ~HistoryPanel() override;

    // The service's history list; the result of HisGetHistoryList.
    int GetHistoryList(std::list<CHN_ID>& oList);
    TreeModel* GetModel() const { return m_pModel; }
    TreeViewEx* GetTreeView() const;

signals:
    void play_live(CHN_ID lChnId);

public slots:
    void DelAllRecords();
    void OnTreeItemDoubleClicked(QModelIndex& index);
    // Channels to add to the live history.
    void AddHistoryItems(std::list<CHN_ID>& oQueue);
    void OnFilter(QString strKey);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshHistory();
    TreeItem* AddRootNode();
    // False when the service does not know the channel (then it leaves the history).
    bool AddChannelNode(CHN_ID lChnId, TreeItem* root, bool& unknown);
    void Log(int level, const QString& text, int line);

    HistoryPanelUi* ui = nullptr;
    TreeModel* m_pModel = nullptr;
};
