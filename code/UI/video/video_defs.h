#pragma once
// Program names of the video enumerations and the types that video requests carry across threads.
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <map>
#include "svc_enums.h"
#include "svc_rec_common.h"
#include "svc_rec_video.h"

typedef tagVideoLayout VIDEO_LAYOUT_E;
typedef tagRecordSrc RECORD_SRC_E;
typedef tagPlaybackSpeed PLAYBACK_SPEED_E;
typedef tagVideoPlayType VIDEO_PLAY_TYPE_E;
typedef tagFisheyePlayerfFixMode FISHEYE_FIX_MODE_E;
typedef tagFisheyePlayerPtzMode FISHEYE_PTZ_MODE_E;

typedef QMap<RECORD_SRC_E, RECORD_LIST> SrcRecordMap;
typedef QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> ChnSrcRecordMap;
typedef QPair<RECORD_SRC_E, RECORD_LIST> SrcRecordPair;
typedef std::map<CHN_ID, RECORD_LIST> ChnRecordMap;
typedef std::map<CHN_ID, SNAP_LIST> ChnSnapMap;
typedef std::map<CHN_ID, RECORDTAG_LIST> ChnTagMap;
typedef std::map<CHN_ID, RECORDLOCK_LIST> ChnLockMap;
typedef QList<CHN_ID> ChnIdList;

Q_DECLARE_METATYPE(VIDEO_LAYOUT_E)
Q_DECLARE_METATYPE(FISHEYE_FIX_MODE_E)
Q_DECLARE_METATYPE(FISHEYE_PTZ_MODE_E)
Q_DECLARE_METATYPE(RECORD_LIST*)
Q_DECLARE_METATYPE(RECORDTAG_LIST*)
Q_DECLARE_METATYPE(RECORDLOCK_LIST*)
Q_DECLARE_METATYPE(CRecordBean*)
Q_DECLARE_METATYPE(CEventBean*)
Q_DECLARE_METATYPE(CSearchRecordInfo*)
Q_DECLARE_METATYPE(CRecMonthInfo*)
Q_DECLARE_METATYPE(CRecMonthResult*)
Q_DECLARE_METATYPE(CPlaybackTagInfo*)
Q_DECLARE_METATYPE(CPlaybackLockInfo*)
Q_DECLARE_METATYPE(N_BOOL*)
Q_DECLARE_METATYPE(ChnIdList*)
Q_DECLARE_METATYPE(SrcRecordMap*)
Q_DECLARE_METATYPE(ChnSrcRecordMap*)
Q_DECLARE_METATYPE(SrcRecordPair*)
Q_DECLARE_METATYPE(ChnRecordMap*)
Q_DECLARE_METATYPE(ChnSnapMap*)
Q_DECLARE_METATYPE(ChnTagMap*)
Q_DECLARE_METATYPE(ChnLockMap*)
// Answers of the pane worker travel by value (QMap and QPair of these follow from their parts).
Q_DECLARE_METATYPE(RECORD_SRC_E)
Q_DECLARE_METATYPE(PLAYBACK_SPEED_E)
Q_DECLARE_METATYPE(RECORD_LIST)
Q_DECLARE_METATYPE(RECORDTAG_LIST)
Q_DECLARE_METATYPE(RECORDLOCK_LIST)
Q_DECLARE_METATYPE(CRecMonthResult)
Q_DECLARE_METATYPE(CPlaybackTagInfo)
Q_DECLARE_METATYPE(CPlaybackLockInfo)
Q_DECLARE_METATYPE(ChnRecordMap)
Q_DECLARE_METATYPE(ChnSnapMap)
Q_DECLARE_METATYPE(ChnTagMap)
Q_DECLARE_METATYPE(ChnLockMap)

// Registers the types above (by type and by the names the signals spell); safe to call often.
void RegisterVideoMetaTypes();
