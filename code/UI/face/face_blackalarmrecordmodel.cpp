/*
 * Serves a five-column alarm table straight from a QList held by pointer and read afresh on each
 * call, so row changes in that list reach the view only when the model is reset or signalled; a
 * null list reads as empty.
 */
#include "face_blackalarmrecordmodel.h"

FaceBlackAlarmRecordModel::FaceBlackAlarmRecordModel(QTableView* view, QList<CFaceBalckAlarmInfo>* rows, QObject* parent)
    : ModelEx(view, parent)
    , m_pTable(view)
    , m_pRows(rows)
{
    m_listHeader << tr("Alarm Time");
    m_listHeader << tr("Name");
    m_listHeader << tr("ID No.");
    m_listHeader << tr("Similarity");
    m_listHeader << tr("Alarm Source");
}

int FaceBlackAlarmRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int FaceBlackAlarmRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant FaceBlackAlarmRecordModel::data(const QModelIndex& index, int role) const
{
    // Invalid or out-of-range indexes and a null list return an empty value before any row is
    // read.
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !m_pRows || index.row() >= m_pRows->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    const CFaceBalckAlarmInfo& row = m_pRows->at(index.row());
    // Qt::UserRole gives the alarm id for any column, so a click anywhere in a row can find its
    // record.
    if (role == Qt::UserRole)
        return qlonglong(row.alarmId);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return QString::fromStdString(row.alarmTimeText);
        case 1:
            return QString::fromStdString(row.memberName);
        case 2:
            return QString::fromStdString(row.idNo);
        case 3:
            // A similarity of 87 shows as "87%".
            return QStringLiteral("%1%").arg(row.similarity);
        case 4:
            return QString::fromStdString(row.alarmSource);
        default:
            return QVariant();
        }
    }
    return ModelEx::data(index, role);
}
