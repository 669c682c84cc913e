/*
 * Lists playback tags grouped by channel in a TreeModel. There is one device row per channel in
 * m_mapTags and one row per tag, whose value packs channel, tag id and local time as text that
 * RowValue writes and ReadTag parses back. Each change to m_mapTags goes through RefreshTree,
 * which rebuilds the rows, then reselects the earlier row or a tag announced through SetAddedTag.
 * The play button or a double-click plays a row: in tag-search type it emits the whole tag and
 * highlights it, and in normal type only its time. GetSelectTag and UpdateTag serve the right
 * panel's rename and delete.
 */
#include "playback_tagview.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QDateTime>
#include <QFrame>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The values come from the type the right panel forwards. For any other type, PlayRow does
// nothing.
constexpr int kTypeNormal = 0;
constexpr int kTypeTagSearch = 100;
} // namespace

PlaybackTagView::PlaybackTagView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackTagView"));
    resize(262, 437);
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Raised);
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_pTree = new TreeViewEx(m_pFrame);
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setHeaderHidden(true);
    inner->addWidget(m_pTree);
    layout->addWidget(m_pFrame);
    connect(m_pTree, &TreeViewEx::click_left_button, this, &PlaybackTagView::on_pushTreeItemButton);
    connect(m_pTree, &TreeViewEx::mouse_double_click, this, &PlaybackTagView::OnTreeDoubleClicked);

    m_pModel = new TreeModel(m_pTree, false, false, false, false, 2, nullptr);
    m_pTree->setModel(m_pModel);
    m_pTree->SetButtonsFromRight(true);
    m_pTree->SetClickExpand(true);

    m_pTree->setObjectName(QStringLiteral("RecordTreeList"));
    m_pTree->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    m_pFrame->setObjectName(QStringLiteral("PanelBackgroud3"));
}

PlaybackTagView::~PlaybackTagView()
{
    // The model is detached from the view before it is deleted, so the view never holds a deleted
    // model.
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

QString PlaybackTagView::RowValue(const CPlaybackTagInfo& tag)
{
    // Channel 5 with id "a1" gives "5$a1$" followed by the local time string. The id must not
    // contain '$', and ReadTag must parse the same time format.
    return QString::number(tag.chnId) + QLatin1Char('$') + QString::fromStdString(tag.tagId) + QLatin1Char('$')
        + QString::fromStdString(CCommonUtil::GetLocalTimeString(tag.tagTime));
}

bool PlaybackTagView::ReadTag(const TreeItem* item, CPlaybackTagInfo& out)
{
    // Channel rows hold only the channel number, so they never read as a tag.
    if (!item || item->bean.nodeType == TREE_NODE_DEVICE)
        return false;
    // The id comes from the second part and the time from the last part.
    const QStringList parts = item->bean.value.toString().split(QLatin1Char('$'), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return false;
    out.chnId = parts.first().toLongLong();
    out.tagId = parts.at(1).toStdString();
    out.tagTime = CCommonUtil::TimeStringToSecCount(parts.last().toStdString());
    // The name is taken from the row text, not from the packed value.
    out.tagName = item->bean.text.toStdString();
    return true;
}

void PlaybackTagView::SetPlaybackType(int type)
{
    m_nPlaybackType = type;
}

void PlaybackTagView::SetDayTags(CHN_ID chn, QDate date, const RECORDTAG_LIST& tags, int recordSource)
{
    m_nSource = recordSource;
    // The bounds of the day are in local time, and the strict comparisons drop tags at exactly
    // 00:00:00 or 23:59:59.
    const N_TIME_T start = N_TIME_T(QDateTime(date, QTime(0, 0, 0)).toSecsSinceEpoch());
    const N_TIME_T end = N_TIME_T(QDateTime(date, QTime(23, 59, 59)).toSecsSinceEpoch());
    RECORDTAG_LIST kept;
    for (const CPlaybackTagInfo& tag : tags) {
        if (start < tag.tagTime && tag.tagTime < end)
            kept.push_back(tag);
    }
    // The highlighted tag is forgotten only when no tags came in at all, not when the day filter
    // drops every tag.
    if (tags.empty())
        m_oCurTag = CPlaybackTagInfo();
    m_mapTags.clear();
    // The map is replaced by this single channel.
    m_mapTags[chn] = kept;
    RefreshTree(true);
}

void PlaybackTagView::SetTagMap(const std::map<CHN_ID, RECORDTAG_LIST>& tags)
{
    // Guards against assigning the map to itself when the caller passes the member back.
    if (&tags != &m_mapTags)
        m_mapTags = tags;
    RefreshTree(true);
}

void PlaybackTagView::GetTagMap(std::map<CHN_ID, RECORDTAG_LIST>& out) const
{
    if (&out != &m_mapTags)
        out = m_mapTags;
}

void PlaybackTagView::ClearTags()
{
    m_mapTags.clear();
    RefreshTree(true);
}

void PlaybackTagView::RefreshTree(bool reset)
{
    // The current row's value is read before the rebuild, so it can be selected again afterwards.
    const QVariant current = m_pModel->GetCurrentId();
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pModel->BeginReset(!reset);
    for (const auto& entry : m_mapTags) {
        CChannelBean channel;
        // A channel whose info lookup returns nonzero is left out, along with all its tags.
        if (svc->GetChnInfo(entry.first, channel) != 0)
            continue;
        TreeItem chnItem(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(qlonglong(entry.first));
        bean.text = QString::fromStdString(channel.name);
        bean.nodeType = TREE_NODE_DEVICE;
        chnItem.SetBean(bean);
        TreeItem* parent = m_pModel->AddItem(chnItem, nullptr);
        for (const CPlaybackTagInfo& tag : entry.second) {
            TreeItem item(nullptr);
            CTreeItemBean tb;
            tb.value = QVariant(RowValue(tag));
            tb.text = QString::fromStdString(tag.tagName);
            tb.nodeType = TREE_NODE_CHANNEL;
            item.SetBean(tb);
            item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/play_normal.png"))});
            item.SetButtonIcons({QStringLiteral(":/pic/button/play_active.png")});
            // This highlights the tag last played in tag-search type, matching both channel and
            // id.
            item.highlighted = tag.chnId == m_oCurTag.chnId && tag.tagId == m_oCurTag.tagId;
            m_pModel->AddItem(item, parent);
        }
    }
    // Only full rebuilds clear the search box; an update or play keeps the filter text.
    if (reset)
        emit clear_search();
    m_pModel->EndReset(false, !reset);
    // A pending added tag wins over the earlier selection and is used only once.
    if (!m_strPendingSel.isEmpty()) {
        m_pModel->SelectItem(QVariant(m_strPendingSel), TREE_NODE_CHANNEL);
        m_strPendingSel.clear();
    } else if (current.isValid()) {
        m_pModel->SelectItem(current, TREE_NODE_CHANNEL);
    }
}

void PlaybackTagView::OnFilter(QString text)
{
    m_pModel->SetFilter(text);
}

bool PlaybackTagView::GetSelectTag(CPlaybackTagInfo& out)
{
    // Fails with a message when nothing is current or a channel row is current.
    if (!ReadTag(m_pModel->GetCurrentItem(), out)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a tag.")));
        return false;
    }
    return true;
}

void PlaybackTagView::UpdateTag(const CPlaybackTagInfo& tag, bool deleted)
{
    auto entry = m_mapTags.find(tag.chnId);
    // A tag whose channel is not listed changes nothing but a log line.
    if (entry == m_mapTags.end()) {
        QV_LOG(4, QStringLiteral(" modify or del tag not find %1~%2")
                      .arg(tag.chnId)
                      .arg(QString::fromStdString(tag.tagId)));
        return;
    }
    RECORDTAG_LIST& list = entry->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only the first tag with this id in the channel is changed; the loop stops right after,
        // since erase invalidates the iterator.
        if (it->tagId == tag.tagId) {
            if (deleted)
                list.erase(it);
            else
                it->tagName = tag.tagName;
            break;
        }
    }
    RefreshTree(false);
}

void PlaybackTagView::SetAddedTag(const CPlaybackTagInfo& tag)
{
    // This only records the row value. It takes effect at the next RefreshTree, so it must come
    // before the refresh that adds the tag.
    m_strPendingSel = RowValue(tag);
}

void PlaybackTagView::PlayRow(const QModelIndex& index)
{
    CPlaybackTagInfo tag;
    if (!ReadTag(TreeModel::ItemFromIndex(index), tag))
        return;
    if (m_nPlaybackType == kTypeTagSearch) {
        // The pointer refers to a local tag, so receivers must copy it before the emit returns.
        emit play_RecTag(&tag);
        m_oCurTag = tag;
        RefreshTree(false);
    } else if (m_nPlaybackType == kTypeNormal) {
        emit playRecTag(tag.tagTime);
    }
}

void PlaybackTagView::on_pushTreeItemButton(long button, QModelIndex& index)
{
    // Button 0 is the play button that RefreshTree puts on each tag row.
    if (button == 0)
        PlayRow(index);
}

void PlaybackTagView::OnTreeDoubleClicked(QModelIndex& index)
{
    // A double-click on a channel row reaches PlayRow too, but ReadTag rejects it there.
    if (index.isValid() && index.model())
        PlayRow(index);
}
