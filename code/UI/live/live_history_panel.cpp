/*
 * Shows the live history as a tree under one "History" node, filled from the channel list that
 * CServiceManager keeps. RefreshHistory rebuilds the whole tree; it runs each time the panel is
 * shown, after channels are added and after the history is cleared. While it rebuilds, it asks the
 * service to drop any channel the service reports as not found. The search edit filters the model,
 * and a double click on an online channel emits play_live with that channel's id.
 */
#include "live_history_panel.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "svc_rec_org.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <set>
#include <QShowEvent>

namespace {

// Source tag passed to SysLog with every message from Log, next to the caller's line number.
const char kLogSource[] = "code/UI/history_panel";

// Fills the item's pinyin from its text; the item keeps an empty pinyin when no PinyinManager
// instance exists.
void FillPinyin(TreeItem& item)
{
    if (PinyinManager* p = PinyinManager::GetInstance())
        p->GetPinyin(item.bean.text, item.bean.pinyin);
}

} // namespace

void HistoryPanelUi::setupUi(QWidget* w)
{
    w->resize(435, 413);
    w->setWindowTitle(QString());
    verticalLayout = new QVBoxLayout(w);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    framePanel = new QFrame(w);
    framePanel->setObjectName(QStringLiteral("framePanel"));
    verticalLayout->addWidget(framePanel);
    verticalLayout_2 = new QVBoxLayout(framePanel);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    frame11 = new QFrame(framePanel);
    frame11->setObjectName(QStringLiteral("frame11"));
    horizontalLayout = new QHBoxLayout(frame11);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addStretch(1);
    delAll = new QPushButton(frame11);
    delAll->setObjectName(QStringLiteral("delAll"));
    delAll->setText(QString());
    horizontalLayout->addWidget(delAll);
    verticalLayout_2->addWidget(frame11);

    frame = new QFrame(framePanel);
    frame->setObjectName(QStringLiteral("frame"));
    verticalLayout_3 = new QVBoxLayout(frame);
    verticalLayout_3->setSpacing(5);
    verticalLayout_3->setContentsMargins(7, 7, 7, 0);
    oSearchEdit = new SearchEdit(frame);
    oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    verticalLayout_3->addWidget(oSearchEdit);
    treeView = new TreeViewEx(frame);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setFrameShadow(QFrame::Raised);
    verticalLayout_3->addWidget(treeView);
    verticalLayout_2->addWidget(frame);
}

HistoryPanel::HistoryPanel(QWidget* parent) : QWidget(parent), ui(new HistoryPanelUi)
{
    ui->setupUi(this);
    // These names replace the ones setupUi gave, so the button and frame carry the later names
    // from here on.
    ui->delAll->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->frame11->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->delAll->setToolTip(tr("Clear History"));

    m_pModel = new TreeModel(ui->treeView, false, true, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetDragEnable(true, false, true);
    ui->treeView->SetExpandAll(true);

    connect(ui->delAll, &QPushButton::clicked, this, &HistoryPanel::DelAllRecords);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &HistoryPanel::OnTreeItemDoubleClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &HistoryPanel::OnFilter);
}

HistoryPanel::~HistoryPanel()
{
    // The model is detached from the view before it is deleted, so the view never holds a deleted
    // model.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

TreeViewEx* HistoryPanel::GetTreeView() const
{
    return ui->treeView;
}

void HistoryPanel::Log(int level, const QString& text, int line)
{
    // The current thread id is cast to an integer because SysLog takes it as unsigned long long,
    // along with the process id.
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           kLogSource, line, text);
}

int HistoryPanel::GetHistoryList(std::list<CHN_ID>& oList)
{
    return CServiceManager::GetInstance()->HisGetHistoryList(oList);
}

void HistoryPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Rebuilding on every show means the tree picks up history changed while the panel was hidden.
    RefreshHistory();
}

TreeItem* HistoryPanel::AddRootNode()
{
    TreeItem item(nullptr);
    // The root's value is 1, while channel nodes hold a channel id.
    item.bean.value = QVariant(int(1));
    item.bean.text = tr("History");
    item.bean.nodeType = TREE_NODE_FOLDER;
    item.icon = QStringLiteral(":/pic/widget/folder_expand.png");
    FillPinyin(item);
    return m_pModel->AddItem(item, nullptr);
}

bool HistoryPanel::AddChannelNode(CHN_ID lChnId, TreeItem* root, bool& unknown)
{
    CChannelBean c;
    // A result of 0 means the channel was read; any other result adds no node.
    const int r = CServiceManager::GetInstance()->GetChnInfo(lChnId, c);
    // Only a channel the service says it does not know leaves the history; one that cannot
    // be read now stays for the next refresh.
    unknown = r == SVC_ERR_NOT_FOUND;
    if (r != 0)
        return false;
    TreeItem item(nullptr);
    // The id is stored as qlonglong, and OnTreeItemDoubleClicked reads it back with
    // TreeModel::ToId.
    item.bean.value = QVariant(static_cast<qlonglong>(lChnId));
    item.bean.text = QString::fromStdString(c.name);
    item.bean.status = c.status;
    item.bean.nodeType = TREE_NODE_CHANNEL;
    item.icon = TxtRc::GetChannelIcon(c, false);
    FillPinyin(item);
    m_pModel->AddItem(item, root);
    return true;
}

void HistoryPanel::RefreshHistory()
{
    // The tree is rebuilt between BeginReset and EndReset: the root node first, then one child per
    // readable channel, in history order.
    m_pModel->BeginReset(false);
    TreeItem* root = AddRootNode();
    std::list<CHN_ID> history;
    // The result is not checked, so if the list stays empty the tree shows only the root.
    GetHistoryList(history);
    // Unknown ids are gathered and removed in one call after the loop. For example, with history
    // {5, 7, 9} where 7 is not found, the tree shows 5 and 9 and the service drops 7.
    std::set<CHN_ID> gone;
    for (CHN_ID chn : history) {
        bool unknown = false;
        if (!AddChannelNode(chn, root, unknown) && unknown)
            gone.insert(chn);
    }
    if (!gone.empty())
        CServiceManager::GetInstance()->HisDelHistoryItem(gone);
    m_pModel->EndReset(false, false);
}

void HistoryPanel::AddHistoryItems(std::list<CHN_ID>& oQueue)
{
    // The tree is rebuilt only when the service reports 0 for the addition.
    if (CServiceManager::GetInstance()->HisAddHistoryItems(oQueue) == 0)
        RefreshHistory();
}

void HistoryPanel::DelAllRecords()
{
    // The result is not checked, so the tree is rebuilt whatever the service did.
    CServiceManager::GetInstance()->HisDelHistoryAllItems();
    RefreshHistory();
}

void HistoryPanel::OnFilter(QString strKey)
{
    m_pModel->SetFilter(strKey);
}

void HistoryPanel::OnTreeItemDoubleClicked(QModelIndex& index)
{
    // An invalid or model-less index is logged at level 3 and ignored.
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        Log(3, QStringLiteral("Invalid index"), __LINE__);
        return;
    }
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        Log(4, QStringLiteral("pItem is null"), __LINE__);
        return;
    }
    if (m_pModel->IsRoot(item) || m_pModel->IsRoot(item->Parent()))
        return;   // the "History" node
    // An offline channel is not played; its name is logged at level 2 instead.
    if (IsOnlineStatus(item->bean.status))
        emit play_live(TreeModel::ToId(item->bean.value));
    else
        Log(2, QStringLiteral("Node [%1] status is offline ").arg(item->bean.text), __LINE__);
}
