/*
 * Shows the alarm history page's records as an eleven-column table whose first column is a check
 * box. The record list is reached through a pointer given at construction. Checked state and the
 * marks for records without a picture are stored by alarm identifier, not by row, so they stay
 * with a record when rows move or the list is refilled. A press on a preview icon reaches
 * getAlarmInfoSlot, which asks for the record's picture through openPictureSignal. The answer
 * comes back to openPictureResultSlot, which marks or unmarks each matching record and refreshes
 * the table.
 */
#include "alarm_history_modelex.h"
#include "alarmrecord_form.h"
#include <QDateTime>
#include <QTableView>

namespace {
// Parses the record's time text as local time and turns it into whole seconds since the epoch.
// Dividing by 1000 drops the milliseconds, so a request and its answer for the same record compare
// equal in openPictureResultSlot.
N_TIME_T alarmSeconds(const CAlarmBean& a)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(a.alarmTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return static_cast<N_TIME_T>(t.toMSecsSinceEpoch() / 1000);
}
} // namespace

ALarmHistoryModelEx::ALarmHistoryModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent)
    : ModelEx(view, parent)
    , m_pRecords(records)
{
    // The first header is the check mark sign. The headers must stay in the order of the Column
    // enum, so two of them read "Remarks" (ColRemarksHidden and ColRemarks).
    m_listHeader << QString(QChar(0x221A)) << tr("Alarm Time") << tr("Alarm Source") << tr("Alarm Type")
                 << tr("Alarm Level") << tr("Remarks") << tr("Alarm Status") << tr("Acknowledged By")
                 << tr("Acknowledged At") << tr("Remarks") << tr("Preview");
}

int ALarmHistoryModelEx::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent means a child level, which has no rows. Without a record
    // list the table is empty.
    return parent.isValid() || !m_pRecords ? 0 : m_pRecords->size();
}

int ALarmHistoryModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant ALarmHistoryModelEx::data(const QModelIndex& index, int role) const
{
    // Rows or columns beyond the data get an empty value instead of reading past the list.
    if (!index.isValid() || !m_pRecords || index.row() >= m_pRecords->size() || index.column() >= ColCount)
        return QVariant();
    const CAlarmBean& a = m_pRecords->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColTime: return QString::fromStdString(a.alarmTime);
        case ColSource: return QString::fromStdString(a.sourceName);
        case ColType: return AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType);
        case ColStatus: return AlarmRecordForm::GetAlarmStatusText(a.acknowledged != 0);
        case ColAckUser: return QString::fromStdString(a.ackUser);
        case ColAckTime: return QString::fromStdString(a.ackTime);
        case ColRemarks: return QString::fromStdString(a.remarks);
        // The check, level, hidden remarks and preview columns have no display text.
        default: return QString();
        }
    }
    // Check state comes from whether the record's identifier is in m_checked, so it is kept across
    // refills.
    if (role == Qt::CheckStateRole && index.column() == ColCheck)
        return m_checked.contains(a.alarmId) ? Qt::Checked : Qt::Unchecked;
    // On the preview column, UserRole is true when the record has been reported as having no
    // picture.
    if (role == Qt::UserRole && index.column() == ColPreview)
        return m_noPicture.contains(a.alarmId);
    // These two columns repeat their display text as a tooltip, so text cut off by the column
    // width can still be read.
    if (role == Qt::ToolTipRole && (index.column() == ColSource || index.column() == ColRemarks))
        return data(index, Qt::DisplayRole);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return ModelEx::data(index, role);
}

bool ALarmHistoryModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pRecords || index.row() >= m_pRecords->size())
        return false;
    // Edits outside the check column are accepted but change nothing.
    if (index.column() != ColCheck || role != Qt::CheckStateRole)
        return true;
    const long long id = m_pRecords->at(index.row()).alarmId;
    const int state = value.toInt();
    // Only Checked and Unchecked change the state. Any other value, such as partially checked,
    // returns before the signal is emitted.
    if (state == Qt::Unchecked) {
        m_checked.removeOne(id);
    } else if (state == Qt::Checked) {
        if (!m_checked.contains(id))   // one entry per record, so the counts of CheckAll hold
            m_checked.append(id);
    } else {
        return true;
    }
    // Only the one cell and the check role are reported as changed.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void ALarmHistoryModelEx::CheckAll()
{
    const int rows = m_pRecords ? m_pRecords->size() : 0;
    // With 5 rows and 5 identifiers held, a press clears them all. With 3 of 5 held, the list is
    // cleared and then refilled with every row the view does not hide.
    const bool allChecked = m_checked.size() == rows;
    m_checked.clear();
    if (!allChecked) {
        for (int r = 0; r < rows; ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_checked.append(m_pRecords->at(r).alarmId);
    }
    Refresh();
}

void ALarmHistoryModelEx::OnChangePos(int a, int b)
{
    // Out-of-range indices are ignored.
    if (!m_pRecords || a < 0 || b < 0 || a >= m_pRecords->size() || b >= m_pRecords->size())
        return;
    m_pRecords->swapItemsAt(a, b);
}

void ALarmHistoryModelEx::ReorderRows(const std::vector<int>& order)
{
    // Each pair that Swaps passes in is swapped in the record list through OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool ALarmHistoryModelEx::MovesRows() const
{
    return true;
}

void ALarmHistoryModelEx::getAlarmInfoSlot(int row)
{
    if (!m_pRecords || row < 0 || row >= m_pRecords->size())
        return;
    const CAlarmBean& a = m_pRecords->at(row);
    // Source, time in seconds and type identify the record, and the answer is matched on the same
    // three values.
    emit openPictureSignal(static_cast<int>(a.sourceId), alarmSeconds(a), static_cast<ALARM_TYPE_E>(a.alarmType));
}

void ALarmHistoryModelEx::openPictureResultSlot(int source, N_TIME_T time, ALARM_TYPE_E type, bool hasPicture)
{
    if (!m_pRecords)
        return;
    for (const CAlarmBean& a : *m_pRecords) {
        // Several records can share source, type and second, and each of them is marked.
        if (static_cast<int>(a.sourceId) != source || a.alarmType != type || alarmSeconds(a) != time)
            continue;
        if (hasPicture)
            m_noPicture.removeOne(a.alarmId);
        else
            m_noPicture.append(a.alarmId);
    }
    Refresh();
}
