/*
 * A table model with a fixed three rows and one column that holds no data itself: the constructor
 * hands the recordings, channel, play time and clip start pointers to the timeline view's
 * delegate, which paints from them.
 */
#include "playback_record_result_model.h"
#include "common_log.h"
#include "playback_timeline_delegate.h"
#include "playback_timeline_view.h"

RecordResultModel::RecordResultModel(TimelineView* view, QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn,
                                     N_TIME_T* pPlayTime, N_TIME_T* pClipBegin, QObject* parent)
    : ModelEx(nullptr, parent), m_pRec(pRec), m_pChn(pChn), m_pTimeline(view)
{
    // Without a view or delegate the pointers are never passed on, and only a log line records it.
    if (view && view->Delegate())
        view->Delegate()->SetData(pRec, pChn, pPlayTime, pClipBegin);
    else
        QV_LOG(4, "pDelegate is null");
    m_bCheckColumn = false;
    m_listHeader << QString();
}

int RecordResultModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; any valid parent gets zero, so the model stays a flat
    // table.
    return parent.isValid() ? 0 : 3;
}

int RecordResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool RecordResultModel::setData(const QModelIndex& index, const QVariant&, int)
{
    // Nothing is stored; any valid index reports success.
    return index.isValid();
}
