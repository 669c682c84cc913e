/*
 * Shows locked recording stretches as a two-level tree, with one row per channel and one child row
 * per lock, plus Unlock and Details buttons. The lock data lives in m_mapLocks, and each change to
 * it ends in RefreshTree, which rebuilds the whole TreeModel and stores each lock's address in its
 * row. LockOf turns a row back into that address. The tree and button handlers then either build a
 * playRecord request from it or pass it out through show_lock and unlock_record. Those pointers
 * point into m_mapLocks, so treat them as usable only until the next SetLocks, Clear or
 * DeleteLock.
 */
#include "playback_lockfile.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "playback_lock_detail.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

PlaybackLockFile::PlaybackLockFile(QWidget* parent) : QWidget(parent), ui(new PlaybackLockFileUi)
{
    // BuildForm must run first, because the connects and the model setup below dereference the
    // widgets it stores in ui.
    BuildForm();
    connect(ui->oLockView, &TreeViewEx::click_left_button, this, &PlaybackLockFile::on_pushTreeItemButton);
    connect(ui->oLockView, &TreeViewEx::mouse_double_click, this, &PlaybackLockFile::OnTreeDoubleClicked);
    m_pModel = new TreeModel(ui->oLockView, false, false, false, false, 1, nullptr);
    ui->oLockView->setModel(m_pModel);
    ui->oLockView->SetButtonsFromRight(true);
    ui->oLockView->SetClickExpand(true);
    ui->frameLockOperator->setObjectName(QStringLiteral("PanelBackgroud10"));
    ui->btnDetail->setObjectName(QStringLiteral("btnLockDetail"));
    ui->oLockView->setObjectName(QStringLiteral("RecordTreeList"));
    ui->oLockView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    RefreshTree();
}

PlaybackLockFile::~PlaybackLockFile()
{
    // The view is detached before its model is freed. The widgets are Qt children of this widget,
    // so deleting ui frees only the pointer struct.
    ui->oLockView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void PlaybackLockFile::BuildForm()
{
    setObjectName(QStringLiteral("PlaybackLockFile"));
    resize(228, 378);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    ui->frameLockOperator = new QFrame(this);
    ui->frameLockOperator->setFixedHeight(36);
    ui->frameLockOperator->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(ui->frameLockOperator);
    bar->setSpacing(0);
    bar->setContentsMargins(bar->contentsMargins().left(), 0, 0, 0);
    ui->btnUnlock = new QPushButton(tr("Unlock"), ui->frameLockOperator);
    ui->btnUnlock->setObjectName(QStringLiteral("btnUnlock"));
    ui->btnDetail = new QPushButton(tr("Details"), ui->frameLockOperator);
    bar->addWidget(ui->btnUnlock);
    bar->addWidget(ui->btnDetail);
    bar->addStretch(1);
    layout->addWidget(ui->frameLockOperator);
    ui->oLockView = new TreeViewEx(this);
    ui->oLockView->setFrameShape(QFrame::NoFrame);
    ui->oLockView->setHeaderHidden(true);
    layout->addWidget(ui->oLockView, 1);
    connect(ui->btnUnlock, &QPushButton::clicked, this, &PlaybackLockFile::on_btnUnlock_clicked);
    connect(ui->btnDetail, &QPushButton::clicked, this, &PlaybackLockFile::on_btnDetail_clicked);
}

QString PlaybackLockFile::LockText(const CPlaybackLockInfo& lock)
{
    const QString fmt = QStringLiteral("yyyy/MM/dd  hh:mm:ss");
    return QDateTime::fromSecsSinceEpoch(lock.startTime).toString(fmt) + QLatin1Char('~')
        + QDateTime::fromSecsSinceEpoch(lock.endTime).toString(fmt);
}

void PlaybackLockFile::RefreshTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Each call rebuilds the whole tree from m_mapLocks. A channel whose GetChnInfo returns
    // nonzero is dropped with all its locks. A channel with an empty lock list still gets its row.
    m_pModel->BeginReset(true);
    for (auto& entry : m_mapLocks) {
        CChannelBean channel;
        if (svc->GetChnInfo(entry.first, channel) != 0)
            continue;
        TreeItem chnItem(nullptr);
        CTreeItemBean bean;
        // Channel rows carry the channel id and TREE_NODE_CHANNEL, while lock rows carry an
        // address; LockOf tells them apart by nodeType alone.
        bean.value = QVariant(qlonglong(entry.first));
        bean.text = QString::fromStdString(channel.name);
        bean.nodeType = TREE_NODE_CHANNEL;
        chnItem.SetBean(bean);
        TreeItem* parent = m_pModel->AddItem(chnItem, nullptr);
        for (CPlaybackLockInfo& lock : entry.second) {
            TreeItem item(nullptr);
            CTreeItemBean lb;
            // The value is the address of the list element itself, so it means something only
            // while that element stays in m_mapLocks. SelectLock builds the value the same way, as
            // a qulonglong, so that SelectItem can match it.
            lb.value = QVariant(qulonglong(reinterpret_cast<quintptr>(&lock)));
            lb.text = LockText(lock);
            item.SetBean(lb);
            item.icon = QStringLiteral(":/pic/button/center_lock.png");
            item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/play_normal.png"))});
            item.SetButtonIcons({QStringLiteral(":/pic/button/play_active.png")});
            m_pModel->AddItem(item, parent);
        }
    }
    m_pModel->EndReset(false, true);
}

// The date is not used, and the whole map is replaced by this one channel, so locks of any other
// channel leave the tree.
void PlaybackLockFile::SetLocks(CHN_ID chn, QDate, const RECORDLOCK_LIST& locks)
{
    RECORDLOCK_LIST copy = locks;   // locks may be an element of the map
    m_mapLocks.clear();
    m_mapLocks[chn] = std::move(copy);
    RefreshTree();
}

void PlaybackLockFile::GetAllLocks(std::map<CHN_ID, RECORDLOCK_LIST>& out) const
{
    if (&out != &m_mapLocks)
        out = m_mapLocks;
}

void PlaybackLockFile::Clear()
{
    m_mapLocks.clear();
    RefreshTree();
}

// Finds the first stored lock equal to *lock by operator==, so the argument may be a copy, and
// selects that row by address. A null argument or no match clears both the selection and the
// current index.
void PlaybackLockFile::SelectLock(CPlaybackLockInfo* lock)
{
    if (lock) {
        for (auto& entry : m_mapLocks) {
            for (CPlaybackLockInfo& l : entry.second) {
                if (l == *lock) {
                    m_pModel->SelectItem(QVariant(qulonglong(reinterpret_cast<quintptr>(&l))), TREE_NODE_ANY);
                    return;
                }
            }
        }
    }
    ui->oLockView->clearSelection();
    ui->oLockView->setCurrentIndex(QModelIndex());
}

void PlaybackLockFile::DeleteLock(CPlaybackLockInfo& lock)
{
    // The erase below can destroy the lock that the reference names, so its id is copied before
    // the search.
    const std::string id = lock.lockId;   // lock may be an element of the map
    auto entry = m_mapLocks.find(lock.chnId);
    if (entry == m_mapLocks.end()) {
        QV_LOG(3, QStringLiteral("Del chn [%1] lock rec [%2] not exist").arg(lock.chnId).arg(QString::fromStdString(id)));
        return;
    }
    RECORDLOCK_LIST& list = entry->second;
    // Only the first lock with this id is removed. The channel key stays even when its list
    // becomes empty, so the channel row remains.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->lockId == id) {
            list.erase(it);
            break;
        }
    }
    RefreshTree();
}

CPlaybackLockInfo* PlaybackLockFile::LockOf(const QModelIndex& index) const
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    // Null items and channel rows give nullptr; any other row is read as a lock address written by
    // RefreshTree.
    if (!item || item->bean.nodeType == TREE_NODE_CHANNEL)
        return nullptr;
    return reinterpret_cast<CPlaybackLockInfo*>(static_cast<quintptr>(item->bean.value.toULongLong()));
}

void PlaybackLockFile::PlayLock(const CPlaybackLockInfo& lock)
{
    CRecordBean record;
    record.chnId = lock.chnId;
    record.source = lock.source;
    record.beginTime = lock.startTime;
    record.endTime = lock.endTime;
    // record lives on the stack, so receivers get a pointer valid only during the emit and must
    // copy what they keep.
    emit playRecord(&record);
}

// Plays the lock and then announces it with show_lock, which is the same result as pressing row
// button 0.
void PlaybackLockFile::OnTreeDoubleClicked(QModelIndex& index)
{
    if (!index.isValid())
        return;
    CPlaybackLockInfo* lock = LockOf(index);
    if (!lock)
        return;
    PlayLock(*lock);
    emit show_lock(lock);
}

void PlaybackLockFile::on_pushTreeItemButton(long button, QModelIndex& index)
{
    CPlaybackLockInfo* lock = LockOf(index);
    if (!lock)
        return;
    // Any row button announces the lock, but only button 0, the play button set in RefreshTree,
    // also starts playback.
    if (button == 0)
        PlayLock(*lock);
    emit show_lock(lock);
}

void PlaybackLockFile::on_btnUnlock_clicked()
{
    // Uses the view's current index, not the selection; a channel row or no row does nothing.
    if (CPlaybackLockInfo* lock = LockOf(ui->oLockView->currentIndex()))
        emit unlock_record(lock);
}

void PlaybackLockFile::on_btnDetail_clicked()
{
    CPlaybackLockInfo* lock = LockOf(ui->oLockView->currentIndex());
    if (!lock)
        return;
    // The dialog lives on the stack, runs through UiSeam::Exec and is destroyed when this method
    // returns.
    PlaybackLockDetail dlg(nullptr);
    dlg.SetLockInfo(*lock);
    UiSeam::Exec(&dlg);
}
