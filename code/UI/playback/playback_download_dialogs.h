#pragma once
// The download dialog of the playback page belongs to a higher area: the main window installs
// how to make it; without a factory the page's download does nothing.
#include <QDialog>
#include <QMap>
#include <functional>
#include <map>
#include "CServiceManager.h"
#include "video_defs.h"

class PlaybackDownloadDialogs
{
public:
    using RecordDownloadFactory = std::function<QDialog*(
        const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records, const CRecordBean& context,
        const std::map<CHN_ID, RECORDTAG_LIST>& tags, const std::map<CHN_ID, RECORDLOCK_LIST>& locks,
        int playbackType, QWidget* parent)>;

    static void SetRecordDownloadFactory(RecordDownloadFactory factory);
    static const RecordDownloadFactory& RecordDownload();
};
