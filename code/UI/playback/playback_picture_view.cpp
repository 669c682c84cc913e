/*
 * Lists pictures in a tree, with one row per channel and one child row per picture labelled by its
 * capture time. SetPictures or ClearPictures replace m_mapPictures and rebuild the whole model
 * through RefreshTree, which stores each picture's address in its row. A row button press or a
 * double-click on a picture row emits picture_preview with the channel and the row's index.
 * PictureChanged goes the other way and selects the row for a channel and a position in its list.
 */
#include "playback_picture_view.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QDateTime>
#include <QScrollBar>
#include <QVBoxLayout>

PlaybackPictureView::PlaybackPictureView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackPictureView"));
    resize(270, 300);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new TreeViewEx(this);
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setHeaderHidden(true);
    verticalLayout->addWidget(m_pTree);
    connect(m_pTree, &TreeViewEx::click_left_button, this, &PlaybackPictureView::on_pushTreeItemButton);
    connect(m_pTree, &TreeViewEx::mouse_double_click, this, &PlaybackPictureView::OnTreeDoubleClicked);
    m_pModel = new TreeModel(m_pTree, false, false, false, false, 4, nullptr);
    m_pTree->setModel(m_pModel);
    m_pTree->SetButtonsFromRight(true);
    m_pTree->setObjectName(QStringLiteral("RecordTreeList"));
    m_pTree->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    RefreshTree();
}

// Detaches the model before deleting it; the tree view is a child widget and is freed by Qt.
PlaybackPictureView::~PlaybackPictureView()
{
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

int PlaybackPictureView::PictureCount() const
{
    int n = 0;
    for (const auto& e : m_mapPictures)
        n += int(e.second.size());
    return n;
}

void PlaybackPictureView::SetPictures(const std::map<CHN_ID, SNAP_LIST>& pictures)
{
    // Guards against self-assignment; the tree is rebuilt either way.
    if (&pictures != &m_mapPictures)
        m_mapPictures = pictures;
    RefreshTree();
}

void PlaybackPictureView::ClearPictures()
{
    m_mapPictures.clear();
    RefreshTree();
}

void PlaybackPictureView::RefreshTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    PinyinManager* pinyin = PinyinManager::GetInstance();
    m_pModel->BeginReset(true);
    for (auto& entry : m_mapPictures) {
        // Channels with no pictures get no row at all, and channels for which GetChnInfo returns
        // nonzero are skipped.
        if (entry.second.empty())
            continue;
        CChannelBean channel;
        if (svc->GetChnInfo(entry.first, channel) != 0)
            continue;
        TreeItem chnItem(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(qlonglong(entry.first));
        bean.text = QString::fromStdString(channel.name);
        bean.nodeType = TREE_NODE_CHANNEL;
        pinyin->GetPinyin(bean.text, bean.pinyin);
        chnItem.SetBean(bean);
        TreeItem* parent = m_pModel->AddItem(chnItem, nullptr);
        for (CSnapBean& snap : entry.second) {
            TreeItem item(nullptr);
            CTreeItemBean pb;
            // Stored as qlonglong; PictureChanged converts the same way so that SelectItem finds
            // the row.
            pb.value = QVariant(qlonglong(reinterpret_cast<quintptr>(&snap)));
            pb.text = QDateTime::fromSecsSinceEpoch(snap.snapTime).toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
            pinyin->GetPinyin(pb.text, pb.pinyin);
            item.SetBean(pb);
            item.icon = QStringLiteral(":/pic/button/picture_active.png");
            m_pModel->AddItem(item, parent);
        }
    }
    m_pModel->EndReset(false, true);
}

void PlaybackPictureView::Preview(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    TreeItem* item = TreeModel::ItemFromIndex(index);
    // Only child rows under a channel pass. Their Row() is sent as the index, which PictureChanged
    // treats as a position in the channel's list.
    if (!item || item->bean.nodeType == TREE_NODE_CHANNEL || !item->Parent())
        return;
    auto* snap = reinterpret_cast<CSnapBean*>(static_cast<quintptr>(item->bean.value.toLongLong()));
    if (!snap)
        return;
    emit picture_preview(snap->ChnId(), item->Row());
}

void PlaybackPictureView::on_pushTreeItemButton(long, QModelIndex& index)
{
    Preview(index);
}

void PlaybackPictureView::OnTreeDoubleClicked(QModelIndex& index)
{
    Preview(index);
}

void PlaybackPictureView::PictureChanged(CHN_ID chn, int index)
{
    if (m_mapPictures.empty())
        return;
    auto it = m_mapPictures.find(chn);
    // Rejects unknown channels and positions outside 0..size-1. With three pictures, index 2 picks
    // the third and index 3 returns.
    if (it == m_mapPictures.end() || index < 0 || index >= int(it->second.size()))
        return;
    const CSnapBean& wanted = *std::next(it->second.begin(), index);
    // The row selected is the first picture equal to the wanted one by operator==.
    for (CSnapBean& snap : it->second) {
        if (snap == wanted) {
            m_pModel->SelectItem(QVariant(qlonglong(reinterpret_cast<quintptr>(&snap))), TREE_NODE_ANY);
            return;
        }
    }
}
