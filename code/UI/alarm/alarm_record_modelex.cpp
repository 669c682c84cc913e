/*
 * Table model over a list of alarm records held by pointer, adding check marks, a no-picture flag
 * and per-channel video previews. Check and no-picture state are kept as alarm ids, so they stay
 * with the alarm when OnChangePos swaps rows. A row's picture request goes out as source, seconds
 * and type, and the result comes back to openPictureResultSlot, which marks every alarm with that
 * key. Previews are WidgetForm windows kept in m_previews by channel, reused when that channel
 * opens again and dropped when the window closes itself.
 */
#include "alarm_record_modelex.h"
#include "CServiceManager.h"
#include "alarmrecord_form.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "video_play_dlg.h"
#include "widget_form.h"
#include <QCursor>
#include <QDateTime>
#include <QTableView>

namespace {
// Parses alarmTime in the given format into whole seconds since the epoch. The request and the
// result matching both use it, so they compare the same value.
N_TIME_T alarmSeconds(const CAlarmBean& a)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(a.alarmTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return static_cast<N_TIME_T>(t.toMSecsSinceEpoch() / 1000);
}

bool isOnline(int status)
{
    // Only these three status values count as online; any other blocks the preview.
    return status == 0 || status == 2014 || status == 5095;
}
} // namespace

ALarmRecordModelEx::ALarmRecordModelEx(QTableView* view, QList<CAlarmBean>* alarms, QObject* parent)
    : ModelEx(view, parent)
    , m_pAlarms(alarms)
{
    m_listHeader << QString(QChar(0x221A)) << tr("Alarm Time") << tr("Alarm Source") << tr("Alarm Type")
                 << tr("Alarm Level") << tr("Remarks") << tr("Preview");
}

ALarmRecordModelEx::~ALarmRecordModelEx() = default;

QWidget* ALarmRecordModelEx::ParentWidget() const
{
    // Falls back to the view when m_pParentWidget holds no widget.
    return m_pParentWidget ? m_pParentWidget.data() : m_pView;
}

int ALarmRecordModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pAlarms ? 0 : m_pAlarms->size();
}

int ALarmRecordModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant ALarmRecordModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pAlarms || index.row() >= m_pAlarms->size() || index.column() >= ColCount)
        return QVariant();
    const CAlarmBean& a = m_pAlarms->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColCheck: return QString();
        case ColTime: return QString::fromStdString(a.alarmTime);
        case ColSource: return QString::fromStdString(a.sourceName);
        case ColType: return AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType);
        default: return QVariant();
        }
    }
    // Check state is looked up by alarm id, not by row.
    if (role == Qt::CheckStateRole && index.column() == ColCheck)
        return m_listChecked.contains(a.alarmId) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::UserRole && index.column() == ColPreview)
        return m_listNoPicture.contains(a.alarmId);
    return ModelEx::data(index, role);
}

bool ALarmRecordModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pAlarms || index.row() >= m_pAlarms->size())
        return false;
    // Edits to other columns or roles are accepted without change.
    if (index.column() != ColCheck || role != Qt::CheckStateRole)
        return true;
    const long long id = m_pAlarms->at(index.row()).alarmId;
    const int state = value.toInt();
    // Unchecking removes every copy of the id. A partial state is accepted but changes nothing and
    // emits nothing.
    if (state == Qt::Unchecked)
        m_listChecked.removeAll(id);
    else if (state == Qt::Checked)
        m_listChecked.append(id);
    else
        return true;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void ALarmRecordModelEx::FilterRows(const QString& keyword)
{
    m_strFilter = keyword;
    if (!m_pView || !m_pAlarms)
        return;
    for (int r = 0; r < m_pAlarms->size(); ++r) {
        // Rows are hidden by level alone: any row whose level is not in m_listLevel is hidden, and
        // in this method the keyword is only stored.
        const bool hide = !m_listLevel.contains(m_pAlarms->at(r).level);
        if (m_pView->isRowHidden(r) != hide)
            m_pView->setRowHidden(r, hide);
    }
}

void ALarmRecordModelEx::ToggleAllChecked()
{
    if (!m_pAlarms)
        return;
    // If the checked count differs from the row count, every visible row is checked; otherwise all
    // checks are cleared. With 5 alarms and 2 checked, all visible rows become checked; with all 5
    // checked, none stay checked.
    const bool differed = m_listChecked.size() != m_pAlarms->size();
    m_listChecked.clear();
    if (differed) {
        for (int r = 0; r < m_pAlarms->size(); ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_listChecked.append(m_pAlarms->at(r).alarmId);
    }
    Refresh();
}

void ALarmRecordModelEx::OnChangePos(int a, int b)
{
    if (!m_pAlarms || a < 0 || b < 0 || a >= m_pAlarms->size() || b >= m_pAlarms->size())
        return;
    m_pAlarms->swapItemsAt(a, b);   // detaches a list shared with another copy first
}

void ALarmRecordModelEx::ReorderRows(const std::vector<int>& order)
{
    // Passes OnChangePos as the step Swaps uses to exchange two rows of the alarm list.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool ALarmRecordModelEx::MovesRows() const
{
    return true;
}

void ALarmRecordModelEx::getAlarmInfoSlot(int row)
{
    if (!m_pAlarms || row < 0 || row >= m_pAlarms->size())
        return;
    const CAlarmBean& a = m_pAlarms->at(row);
    emit openPictureSignal(static_cast<int>(a.sourceId), alarmSeconds(a), static_cast<ALARM_TYPE_E>(a.alarmType));
}

void ALarmRecordModelEx::openPictureResultSlot(int channel, N_TIME_T time, ALARM_TYPE_E type, bool found)
{
    if (!m_pAlarms)
        return;
    for (const CAlarmBean& a : *m_pAlarms) {
        // The result carries only this key, not an alarm id, so every alarm with the same source,
        // second and type is marked.
        if (static_cast<int>(a.sourceId) != channel || alarmSeconds(a) != time || a.alarmType != type)
            continue;
        if (found)
            m_listNoPicture.removeAll(a.alarmId);
        else
            m_listNoPicture.append(a.alarmId);
    }
    Refresh();
}

void ALarmRecordModelEx::openPreviewSlot(int row)
{
    if (!m_pAlarms || row < 0 || row >= m_pAlarms->size())
        return;
    const CAlarmBean a = m_pAlarms->at(row);
    OpenPreview(a.sourceId, alarmSeconds(a));
}

void ALarmRecordModelEx::OpenPreview(CHN_ID channel, N_TIME_T alarmTime)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CDeviceBean dev;
    // The device must exist and be online; a device id of -1 ends the call without a message.
    if (svc->DevGetElementNoSecret(channel, dev) != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The device does not exist.")));
        return;
    }
    if (!isOnline(dev.status)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The device is offline.")));
        return;
    }
    if (dev.deviceId == -1)
        return;
    const QString title = QString::fromStdString(dev.name);

    bool live = true;
    N_TIME_T start = 0;
    N_TIME_T end = 0;
    RECORD_LIST records;
    // For these two device kinds the preview plays the recording around the alarm. With alarm time
    // 1000, 10 seconds before and 20 after, it searches 990 to 1020. A failed or empty search
    // shows a message and stays live.
    if (dev.deviceKind == 36865 || dev.deviceKind == 36871) {
        CAlarmParam param;
        svc->GetSysConfig(SYS_CFG_ALARM, &param);
        start = alarmTime - param.nPlayBeforeSec;
        end = alarmTime + param.nPlayAfterSec;
        const int r = svc->AvSearchRecord(channel, 2, 18, start, end, records);
        if (r != 0)
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        else if (records.empty())
            PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("No recording found within the specified period of time.")));
        else
            live = false;
    }

    auto it = m_previews.find(channel);
    // An already open channel is reused: it switches to the recording when one was found,
    // otherwise it keeps playing, and it is then moved near the cursor and raised.
    if (it != m_previews.end()) {
        WidgetForm* wdt = it.value();
        if (!live)
            if (auto* dlg = qobject_cast<VideoPlayDlg*>(wdt->GetPlayDlg()))
                dlg->PlayRecord(channel, start, end, records);
        FitPreviewToView(wdt);
        wdt->raise();
        return;
    }

    auto* wdt = new WidgetForm(live, nullptr);
    if (auto* dlg = qobject_cast<VideoPlayDlg*>(wdt->GetPlayDlg())) {
        if (live)
            dlg->PlayLive(channel);
        else
            dlg->PlayRecord(channel, start, end, records);
    }
    // The window is a frameless, always-on-top tool window parented to ParentWidget. key is the
    // channel, which wdtClosedSelfSlot uses to find the map entry.
    wdt->setParent(ParentWidget(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    wdt->SetTitle(title);
    wdt->key = channel;
    connect(wdt, &WidgetForm::wdtClosedSelf, this, &ALarmRecordModelEx::wdtClosedSelfSlot);
    connect(wdt, &WidgetForm::closePlayView, this, &ALarmRecordModelEx::closePlayView);
    FitPreviewToView(wdt);
    wdt->show();
    m_previews.insert(channel, wdt);
}

void ALarmRecordModelEx::FitPreviewToView(WidgetForm* pPlayWdt)
{
    if (!pPlayWdt) {
        QV_LOG(4, QStringLiteral("pPlayWdt is null"));
        return;
    }
    const QPoint cursor = QCursor::pos();
    // The window is placed left of the cursor by its width plus 32 pixels, then clamped into the
    // view's global vertical span. For example, view top 100 and height 400 give bottom 500, so a
    // 200-high window at cursor y 450 moves to y 300.
    QPoint at(cursor.x() - pPlayWdt->width() - 32, cursor.y());
    if (m_pView) {
        const QPoint viewTop = m_pView->mapToGlobal(QPoint(0, 0));
        const int viewBottom = viewTop.y() + m_pView->height();
        if (at.y() + pPlayWdt->height() > viewBottom)
            at.setY(viewBottom - pPlayWdt->height());
        else if (at.y() < viewTop.y())
            at.setY(viewTop.y());
    }
    // A child window is placed in its parent's coordinates.
    if (pPlayWdt->parentWidget() && !pPlayWdt->isWindow())
        at = pPlayWdt->parentWidget()->mapFromGlobal(at);
    pPlayWdt->move(at);
}

void ALarmRecordModelEx::wdtClosedSelfSlot(WidgetForm* pPlayWdt)
{
    if (!pPlayWdt)
        return;
    auto it = m_previews.find(pPlayWdt->key);
    // Erases only if the entry still points to this window, so a newer preview of the same channel
    // is kept. deleteLater is used because the window is still emitting its own signal.
    if (it != m_previews.end() && it.value() == pPlayWdt)
        m_previews.erase(it);
    pPlayWdt->deleteLater();
}

void ALarmRecordModelEx::closePlayView()
{
    // The window comes from sender(), so this slot does nothing unless it is reached through a
    // signal connection.
    auto* wdt = qobject_cast<WidgetForm*>(sender());
    if (!wdt)
        return;
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("%1 is disconnected from the network.").arg(wdt->GetTitle())));
    wdt->close();
}

void ALarmRecordModelEx::hideViewSlot()
{
    // Closing removes the entry (wdtClosedSelf), so work on a copy.
    const QMap<CHN_ID, WidgetForm*> open = m_previews;
    for (WidgetForm* wdt : open)
        wdt->close();
    // Clearing afterwards drops any entry whose window did not remove itself on close.
    m_previews.clear();
}
