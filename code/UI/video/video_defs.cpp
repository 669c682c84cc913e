/*
 * Registers every video type that signals carry with Qt's meta-type system, once per process.
 * std::call_once runs the body on the first call only, and any caller that arrives during that
 * first call waits for it to finish.
 */
#include "video_defs.h"
#include <mutex>

void RegisterVideoMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, []() {
        // Queued connections look up argument types by the name spelled in the signal, so each
        // name string must match that spelling exactly.
        qRegisterMetaType<CHN_ID>("CHN_ID");
        qRegisterMetaType<N_TIME_T>("N_TIME_T");
        qRegisterMetaType<N_HWND>("N_HWND");
        qRegisterMetaType<VIDEO_LAYOUT_E>("VIDEO_LAYOUT_E");
        qRegisterMetaType<FISHEYE_FIX_MODE_E>("FISHEYE_FIX_MODE_E");
        qRegisterMetaType<FISHEYE_PTZ_MODE_E>("FISHEYE_PTZ_MODE_E");
        qRegisterMetaType<RECORD_LIST*>("RECORD_LIST*");
        qRegisterMetaType<RECORDTAG_LIST*>("RECORDTAG_LIST*");
        qRegisterMetaType<RECORDLOCK_LIST*>("RECORDLOCK_LIST*");
        qRegisterMetaType<CRecordBean*>("CRecordBean*");
        qRegisterMetaType<CEventBean*>("CEventBean*");
        qRegisterMetaType<CSearchRecordInfo*>("CSearchRecordInfo*");
        qRegisterMetaType<CRecMonthInfo*>("CRecMonthInfo*");
        qRegisterMetaType<CRecMonthResult*>("CRecMonthResult*");
        qRegisterMetaType<CPlaybackTagInfo*>("CPlaybackTagInfo*");
        qRegisterMetaType<CPlaybackLockInfo*>("CPlaybackLockInfo*");
        qRegisterMetaType<N_BOOL*>("N_BOOL*");
        // Pointer typedefs are registered under their spelled-out template names, so a signal
        // declared with QList<CHN_ID>* resolves to the same type as ChnIdList*.
        qRegisterMetaType<ChnIdList*>("QList<CHN_ID>*");
        qRegisterMetaType<SrcRecordMap*>("QMap<RECORD_SRC_E,RECORD_LIST>*");
        qRegisterMetaType<ChnSrcRecordMap*>("QMap<CHN_ID,QMap<RECORD_SRC_E,RECORD_LIST> >*");
        qRegisterMetaType<SrcRecordPair*>("QPair<RECORD_SRC_E,RECORD_LIST>*");
        qRegisterMetaType<ChnRecordMap*>("std::map<CHN_ID,RECORD_LIST>*");
        qRegisterMetaType<ChnSnapMap*>("std::map<CHN_ID,SNAP_LIST>*");
        qRegisterMetaType<ChnTagMap*>("std::map<CHN_ID,RECORDTAG_LIST>*");
        qRegisterMetaType<ChnLockMap*>("std::map<CHN_ID,RECORDLOCK_LIST>*");
        qRegisterMetaType<RECORD_SRC_E>("RECORD_SRC_E");
        qRegisterMetaType<RECORD_LIST>("RECORD_LIST");
        qRegisterMetaType<RECORDTAG_LIST>("RECORDTAG_LIST");
        qRegisterMetaType<RECORDLOCK_LIST>("RECORDLOCK_LIST");
        qRegisterMetaType<CRecMonthResult>("CRecMonthResult");
        qRegisterMetaType<CPlaybackTagInfo>("CPlaybackTagInfo");
        qRegisterMetaType<CPlaybackLockInfo>("CPlaybackLockInfo");
        // By-value containers are registered under their typedef names too, for signals that spell
        // them that way.
        qRegisterMetaType<SrcRecordMap>("SrcRecordMap");
        qRegisterMetaType<ChnSrcRecordMap>("ChnSrcRecordMap");
        qRegisterMetaType<SrcRecordPair>("SrcRecordPair");
        qRegisterMetaType<ChnRecordMap>("ChnRecordMap");
        qRegisterMetaType<ChnSnapMap>("ChnSnapMap");
        qRegisterMetaType<ChnTagMap>("ChnTagMap");
        qRegisterMetaType<ChnLockMap>("ChnLockMap");
    });
}
