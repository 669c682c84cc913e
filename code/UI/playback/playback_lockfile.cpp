#include "playback_lockfile.h"
#include "CServiceManager.h"
#include "playback_fileview.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QVBoxLayout>

PlaybackLockFile::PlaybackLockFile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackLockFile"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new TreeViewEx(this);
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setHeaderHidden(true);
    layout->addWidget(m_pTree);
    m_pModel = new TreeModel(m_pTree, false, false, false, false, 1, nullptr);
    m_pTree->setModel(m_pModel);
    m_pTree->SetButtonsFromRight(true);
    m_pTree->setObjectName(QStringLiteral("RecordTreeList"));
    connect(m_pTree, &TreeViewEx::click_left_button, this, &PlaybackLockFile::on_pushTreeItemButton);
    connect(m_pTree, &TreeViewEx::mouse_double_click, this, &PlaybackLockFile::OnTreeDoubleClicked);
    RefreshTree();
}

PlaybackLockFile::~PlaybackLockFile()
{
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

void PlaybackLockFile::SetLocks(CHN_ID chn, QDate, const RECORDLOCK_LIST& locks)
{
    m_mapLocks.clear();
    if (chn > 0)
        m_mapLocks[chn] = locks;
    RefreshTree();
}

void PlaybackLockFile::Clear()
{
    m_mapLocks.clear();
    RefreshTree();
}

void PlaybackLockFile::GetAllLocks(std::map<CHN_ID, RECORDLOCK_LIST>& out) const
{
    if (&out != &m_mapLocks)
        out = m_mapLocks;
}

void PlaybackLockFile::RefreshTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pModel->BeginReset(true);
    for (auto& entry : m_mapLocks) {
        CChannelBean channel;
        if (svc->GetChnInfo(entry.first, channel) != 0)
            continue;
        TreeItem chnItem(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(qlonglong(entry.first));
        bean.text = QString::fromStdString(channel.name);
        bean.nodeType = TREE_NODE_CHANNEL;
        chnItem.SetBean(bean);
        TreeItem* parent = m_pModel->AddItem(chnItem, nullptr);
        for (CPlaybackLockInfo& lock : entry.second) {
            CRecordBean span;
            span.beginTime = lock.startTime;
            span.endTime = lock.endTime;
            TreeItem item(nullptr);
            CTreeItemBean lb;
            lb.value = QVariant(qulonglong(reinterpret_cast<quintptr>(&lock)));
            lb.text = PlaybackFileView::RecordText(span);
            item.SetBean(lb);
            item.icon = PlaybackFileView::GetSourceIcon(lock.source);
            item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/play_normal.png"))});
            item.SetButtonIcons({QStringLiteral(":/pic/button/play_active.png")});
            m_pModel->AddItem(item, parent);
        }
    }
    m_pModel->EndReset(false, true);
}

CPlaybackLockInfo* PlaybackLockFile::LockOf(const QModelIndex& index) const
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item || item->bean.nodeType == TREE_NODE_CHANNEL)
        return nullptr;
    return reinterpret_cast<CPlaybackLockInfo*>(static_cast<quintptr>(item->bean.value.toULongLong()));
}

void PlaybackLockFile::on_pushTreeItemButton(long button, QModelIndex& index)
{
    CPlaybackLockInfo* lock = LockOf(index);
    emit show_lock(lock);
    if (button == 0 && lock)
        OnTreeDoubleClicked(index);
}

void PlaybackLockFile::OnTreeDoubleClicked(QModelIndex& index)
{
    CPlaybackLockInfo* lock = LockOf(index);
    if (!lock)
        return;
    m_oRecord = CRecordBean();
    m_oRecord.chnId = lock->chnId;
    m_oRecord.source = lock->source;
    m_oRecord.beginTime = lock->startTime;
    m_oRecord.endTime = lock->endTime;
    emit playRecord(&m_oRecord);
}
