/*
 * Declares the delegate as a set of setters for borrowed pointers and window values plus the two
 * paint overrides. The row and source conversions are static, so other code can use them without
 * an instance.
 */
#pragma once
// Cell painter of the time-line rows: recordings by type, tags, locks, play and tip lines.
#include <QMap>
#include <QStyledItemDelegate>
#include "video_defs.h"
#include <QPainter>

class PlayBackTimelineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PlayBackTimelineDelegate(QObject* parent = nullptr);

    void SetData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, N_TIME_T* pPlayTime, N_TIME_T* pLockBegin);
    void SetShowLock(N_TIME_T* pStart, N_TIME_T* pEnd);
    void SetTagList(RECORDTAG_LIST* pTags);
    void SetPlaySource(const int* pSource);
    void SetPlayRow(int row);
    void SetRecordType(int type);
    void SetTimeLine(long lCenterTime, long lShowTime);
    int PlayRow() const { return m_nPlayRow; }
    int RecordType() const { return m_nRecordType; }

    static int SourceToRow(int source);
    static int RowToSource(int row);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

public slots:
    void GettimeTipPos(double x);

private:
    // None of these pointers are owned. They are dereferenced at each paint.
    QMap<RECORD_SRC_E, RECORD_LIST>* pRec = nullptr;
    RECORDTAG_LIST* pRecTagMap = nullptr;
    CHN_ID* pChn = nullptr;
    N_TIME_T* m_pPlayTime = nullptr;
    N_TIME_T* m_pLockBegin = nullptr;
    int m_nRecordType = 18;
    N_TIME_T* m_pShowLockStart = nullptr;
    N_TIME_T* m_pShowLockEnd = nullptr;
    // -1 means no row is painted as playing.
    int m_nPlayRow = -1;
    long m_lCenterTime = 0;
    // 0 until SetTimeLine is called, which keeps paint to the background only.
    long m_lShowTime = 0;
    // Pixel offset from the cell's left edge. -1 means hidden.
    double m_dTipX = -1.0;
};
