#pragma once
// Model of the time-line table: always three rows (Center, Device, Backup) and one column;
// the recordings stay with the form and reach the cell painter by pointer.
#include "modelex.h"
#include "video_defs.h"

class TimelineView;

class RecordResultModel : public ModelEx
{
    Q_OBJECT
public:
    RecordResultModel(TimelineView* view, QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, N_TIME_T* pPlayTime,
                      N_TIME_T* pClipBegin, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    CHN_ID* ChannelPtr() const { return m_pChn; }

private:
    QMap<RECORD_SRC_E, RECORD_LIST>* m_pRec = nullptr;
    CHN_ID* m_pChn = nullptr;
    TimelineView* m_pTimeline = nullptr;
};
