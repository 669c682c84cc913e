#include "playback_tagview.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QVBoxLayout>

namespace {
// Texts kept with a tag row: channel, time, tag id.
enum { kChn = 0, kTime = 1, kId = 2 };
} // namespace

PlaybackTagView::PlaybackTagView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackTagView"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new TreeViewEx(this);
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setHeaderHidden(true);
    layout->addWidget(m_pTree);
    m_pModel = new TreeModel(m_pTree, false, false, false, false, 2, nullptr);
    m_pTree->setModel(m_pModel);
    m_pTree->SetButtonsFromRight(true);
    m_pTree->setObjectName(QStringLiteral("RecordTreeList"));
    connect(m_pTree, &TreeViewEx::click_left_button, this, &PlaybackTagView::on_pushTreeItemButton);
    connect(m_pTree, &TreeViewEx::mouse_double_click, this, &PlaybackTagView::OnTreeDoubleClicked);
    RefreshTree();
}

PlaybackTagView::~PlaybackTagView()
{
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

void PlaybackTagView::SetPlaybackType(int type)
{
    m_nPlaybackType = type;
}

void PlaybackTagView::SetDayTags(CHN_ID chn, QDate, const RECORDTAG_LIST& tags, int source)
{
    m_nSource = source;
    m_mapTags.clear();
    if (chn > 0)
        m_mapTags[chn] = tags;
    RefreshTree();
}

void PlaybackTagView::ClearTags()
{
    m_mapTags.clear();
    RefreshTree();
}

void PlaybackTagView::GetTagMap(std::map<CHN_ID, RECORDTAG_LIST>& out) const
{
    if (&out != &m_mapTags)
        out = m_mapTags;
}

void PlaybackTagView::RefreshTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pModel->BeginReset(true);
    for (const auto& entry : m_mapTags) {
        CChannelBean channel;
        if (svc->GetChnInfo(entry.first, channel) != 0)
            continue;
        TreeItem chnItem(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(qlonglong(entry.first));
        bean.text = QString::fromStdString(channel.name);
        bean.nodeType = TREE_NODE_DEVICE;   // drawn as a channel row
        chnItem.SetBean(bean);
        TreeItem* parent = m_pModel->AddItem(chnItem, nullptr);
        for (const CPlaybackTagInfo& tag : entry.second) {
            TreeItem item(nullptr);
            CTreeItemBean tb;
            const QString time = QString::fromStdString(CCommonUtil::GetLocalTimeString(tag.tagTime));
            tb.value = QVariant(QString::fromStdString(tag.tagId) + QLatin1Char('$') + time);
            tb.text = QString::fromStdString(tag.tagName);
            tb.textList = {QString::number(entry.first), QString::number(tag.tagTime),
                           QString::fromStdString(tag.tagId)};
            item.SetBean(tb);
            item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/play_normal.png"))});
            item.SetButtonIcons({QStringLiteral(":/pic/button/play_active.png")});
            m_pModel->AddItem(item, parent);
        }
    }
    m_pModel->EndReset(false, true);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void PlaybackTagView::OnFilter(QString text)
{
    m_strFilter = text;
    m_pModel->SetFilter(text);
}

bool PlaybackTagView::GetSelectTag(CPlaybackTagInfo& out)
{
    TreeItem* item = m_pModel->GetCurrentItem();
    if (!item || item->bean.textList.size() <= kId) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a tag.")));
        return false;
    }
    out.chnId = item->bean.textList.at(kChn).toLongLong();
    out.tagTime = item->bean.textList.at(kTime).toLongLong();
    out.tagId = item->bean.textList.at(kId).toStdString();
    out.tagName = item->bean.text.toStdString();
    return true;
}

void PlaybackTagView::PlayRow(const QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item || item->bean.textList.size() <= kId || m_nPlaybackType != 0)
        return;
    emit playRecTag(item->bean.textList.at(kTime).toLongLong());
}

void PlaybackTagView::on_pushTreeItemButton(long button, QModelIndex& index)
{
    if (button == 0)
        PlayRow(index);
}

void PlaybackTagView::OnTreeDoubleClicked(QModelIndex& index)
{
    if (index.isValid())
        PlayRow(index);
}
