/*
 * Shows a channel-by-source-by-record map as a tree: one row per channel, and under it one row per
 * recording with a source icon, a play button and, for the one playing, a status icon. Every input
 * (day records, a whole record map, play time, play source, activation) ends in RefreshTree, which
 * resets the model and rebuilds every row from m_mapRecords. Recording rows hold the address of
 * their record inside m_mapRecords, so the map must only change through these methods, each of
 * which rebuilds. Activating a recording row stores a copy in m_oCurRecord, rebuilds, then emits
 * playRecord with the address of the equal record now in the map.
 */
#include "playback_fileview.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_pinyin_manager.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QDateTime>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const char* const kTimeFormat = "yyyy/MM/dd  hh:mm:ss";
const char* const kPlayingSign = ":/pic/status/playback_playing_sign.png";
} // namespace

PlaybackFileView::PlaybackFileView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackFileView"));
    resize(270, 447);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_pTree = new TreeViewEx(this);
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setHeaderHidden(true);
    verticalLayout->addWidget(m_pTree);

    m_pModel = new TreeModel(m_pTree, false, false, false, false, 1, nullptr);
    m_pTree->setModel(m_pModel);
    m_pTree->SetButtonsFromRight(true);
    m_pTree->SetClickExpand(true);

    m_pTree->setObjectName(QStringLiteral("RecordTreeList"));
    m_pTree->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    connect(m_pTree, &TreeViewEx::click_left_button, this, &PlaybackFileView::on_pushTreeItemButton);
    connect(m_pTree, &TreeViewEx::mouse_double_click, this, &PlaybackFileView::OnTreeDoubleClicked);
    RefreshTree();
}

PlaybackFileView::~PlaybackFileView()
{
    // The view lets go of the model before it is deleted here, because the model was made with no
    // parent.
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

// Source values 2 and 8 share one icon. Any value not listed gives an empty path, so the row shows
// no source icon.
QString PlaybackFileView::GetSourceIcon(int source)
{
    switch (source) {
    case 1:
        return QStringLiteral(":/pic/button/center_record.png");
    case 2:
    case 8:
        return QStringLiteral(":/pic/button/device_record.png");
    case 4:
        return QStringLiteral(":/pic/button/backup_record.png");
    default:
        return QString();
    }
}

QString PlaybackFileView::RecordText(const CRecordBean& record)
{
    // Both times are read as seconds since the epoch and shown in local time, joined by '~'.
    const QString fmt = QString::fromLatin1(kTimeFormat);
    return QDateTime::fromSecsSinceEpoch(record.beginTime).toString(fmt) + QLatin1Char('~')
        + QDateTime::fromSecsSinceEpoch(record.endTime).toString(fmt);
}

void PlaybackFileView::RefreshTree()
{
    // Counts every rebuild so callers can read it through RebuildCount.
    ++m_nRebuilds;
    PinyinManager* pinyin = PinyinManager::GetInstance();
    CServiceManager* svc = CServiceManager::GetInstance();
    // The whole model is reset and refilled; no row is updated in place, so expansion and
    // selection depend on what the model keeps across a reset.
    m_pModel->BeginReset(true);
    // Rows keep addresses into m_mapRecords: the non-const walk makes the data our own.
    for (auto chn = m_mapRecords.begin(); chn != m_mapRecords.end(); ++chn) {
        // Negative channel keys are skipped. A channel the service cannot describe is logged and
        // left out together with all of its recordings.
        if (chn.key() < 0)
            continue;
        CChannelBean channel;
        if (svc->GetChnInfo(chn.key(), channel) != 0) {
            QV_LOG(4, QStringLiteral("Fail to Get (chn: %1) channel bean").arg(chn.key()));
            continue;
        }
        TreeItem chnItem(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(qlonglong(chn.key()));
        bean.text = QString::fromStdString(channel.name);
        bean.nodeType = TREE_NODE_CHANNEL;
        pinyin->GetPinyin(bean.text, bean.pinyin);
        chnItem.SetBean(bean);
        TreeItem* parent = m_pModel->AddItem(chnItem, nullptr);
        for (auto src = chn.value().begin(); src != chn.value().end(); ++src) {
            const QString srcIcon = GetSourceIcon(src.key());
            for (CRecordBean& record : src.value()) {
                TreeItem item(nullptr);
                CTreeItemBean rb;
                // The row value is the record's address; Activate casts it back. It stays valid
                // only while m_mapRecords is not changed.
                rb.value = QVariant(qulonglong(reinterpret_cast<quintptr>(&record)));
                rb.text = RecordText(record);
                pinyin->GetPinyin(rb.text, rb.pinyin);
                item.SetBean(rb);
                item.icon = srcIcon;
                item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/play_normal.png"))});
                item.SetButtonIcons({QStringLiteral(":/pic/button/play_active.png")});
                bool marked = false;
                // With no play time (-1 after new records), the row equal to the chosen record is
                // marked. Once a positive play time is set, every record of the playing source
                // that covers it is marked instead, and the span of the last one marked is kept so
                // SetPlayTime can skip rebuilds.
                if (m_nPlayTime <= 0) {
                    marked = record == m_oCurRecord;
                } else if (record.IsInRange(m_nPlayTime) && int(src.key()) == m_nPlaySrc) {
                    marked = true;
                    m_nMarkBegin = record.beginTime;
                    m_nMarkEnd = record.endTime;
                }
                if (marked)
                    item.statusIcons = {QString::fromLatin1(kPlayingSign)};
                m_pModel->AddItem(item, parent);
            }
        }
    }
    m_pModel->EndReset(false, true);
}

void PlaybackFileView::SetDayRecords(CHN_ID chn, QDate date, const QMap<RECORD_SRC_E, RECORD_LIST>& records)
{
    // New records clear the play-time mark and its span, so the first rebuild marks only the
    // chosen record.
    m_nPlayTime = -1;
    m_nMarkBegin = -1;
    m_nMarkEnd = -1;
    N_TIME_T first = 0;
    N_TIME_T last = 0;
    // Keeps records that overlap the day and cuts them to its bounds. For example, a record from
    // one hour before the first second to ten minutes after it is kept as [first, first + 600]. A
    // record whose endTime equals first is dropped. Each source gets a list even when none of its
    // records fall in the day.
    CCommonUtil::GetDayBeginEndTime(date, first, last);
    QMap<RECORD_SRC_E, RECORD_LIST> day;
    for (auto src = records.cbegin(); src != records.cend(); ++src) {
        RECORD_LIST& kept = day[src.key()];
        for (const CRecordBean& r : src.value()) {
            if (!(r.endTime > first && r.beginTime < last))
                continue;
            CRecordBean copy = r;
            if (copy.beginTime < first)
                copy.beginTime = first;
            if (copy.endTime > last)
                copy.endTime = last;
            kept.push_back(copy);
        }
    }
    m_mapRecords.clear();
    m_mapRecords.insert(chn, day);
    RefreshTree();
}

void PlaybackFileView::SetRecords(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records)
{
    m_nPlayTime = -1;
    m_oCurRecord.chnId = -1;
    m_nMarkBegin = -1;
    m_nMarkEnd = -1;
    m_mapRecords = records;
    RefreshTree();
}

void PlaybackFileView::GetRecords(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& out) const
{
    // Skips the copy when out is this map.
    if (&out != &m_mapRecords)
        out = m_mapRecords;
}

void PlaybackFileView::ClearRecords()
{
    m_mapRecords.clear();
    // Play source 0 matches no source until SetPlaySource sets one.
    m_nPlaySrc = 0;
    RefreshTree();
}

void PlaybackFileView::SetPlayTime(int time)
{
    m_nPlayTime = time;
    // Rebuilds only when the time leaves the marked span. With a span of 100..200, a time of 150
    // changes nothing and 201 rebuilds. The -1/-1 span after new records makes any time of 0 or
    // more rebuild.
    if (time < m_nMarkBegin || time > m_nMarkEnd)
        RefreshTree();
}

void PlaybackFileView::SetPlaySource(int source)
{
    m_nPlaySrc = source;
    RefreshTree();
}

void PlaybackFileView::Activate(const QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    // Organisation and channel rows carry no record address, so only recording rows can be played.
    if (!item || item->bean.nodeType == TREE_NODE_ORG || item->bean.nodeType == TREE_NODE_CHANNEL)
        return;
    auto* record = reinterpret_cast<CRecordBean*>(static_cast<quintptr>(item->bean.value.toULongLong()));
    if (!record)
        return;
    // The copy is stored before the rebuild so that the rebuild marks this row, unless a positive
    // play time selects the mark instead.
    m_oCurRecord = *record;
    RefreshTree();
    // The rebuild walks the map as its own; hand out the record it now holds.
    auto chn = m_mapRecords.find(m_oCurRecord.chnId);
    // Nothing is emitted when the record's channel is no longer in the map or no record in it
    // equals the copy.
    if (chn == m_mapRecords.end())
        return;
    for (RECORD_LIST& list : chn.value()) {
        for (CRecordBean& r : list) {
            if (r == m_oCurRecord) {
                emit playRecord(&r);
                return;
            }
        }
    }
}

void PlaybackFileView::on_pushTreeItemButton(long button, QModelIndex& index)
{
    // Only button 0, the play button that RefreshTree gives each recording row, starts playback.
    if (button != 0)
        return;
    Activate(index);
}

void PlaybackFileView::OnTreeDoubleClicked(QModelIndex& index)
{
    // A double click off the rows gives an invalid index and is ignored.
    if (!index.isValid())
        return;
    Activate(index);
}
