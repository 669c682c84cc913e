/*
 * Keeps one process-wide download factory in a function-local static, created on first use. The
 * setter replaces it by move. The getter returns a reference to the stored factory, which stays
 * empty until one is set.
 */
#include "playback_download_dialogs.h"

namespace {
PlaybackDownloadDialogs::RecordDownloadFactory& recordDownload()
{
    static PlaybackDownloadDialogs::RecordDownloadFactory f;
    return f;
}
} // namespace

void PlaybackDownloadDialogs::SetRecordDownloadFactory(RecordDownloadFactory factory)
{
    recordDownload() = std::move(factory);
}

const PlaybackDownloadDialogs::RecordDownloadFactory& PlaybackDownloadDialogs::RecordDownload()
{
    return recordDownload();
}
