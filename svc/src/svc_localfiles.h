#pragma once
// Local recording files of the client: their kinds, their durations and their index (source 8
// of the recording index). MediaWriter writes them.
#include <QString>
#include "svc_types.h"

namespace svc {
namespace localfiles {

constexpr int kKindMp4 = 0;
constexpr int kKindTs = 1;

// Reads a recording file: its kind and duration. 0, 8 missing, 6 unreadable, 4 not a video
// in an MP4 or a transport stream, kErrVideoLibraries without FFmpeg.
int readFile(const QString& path, int& kind, qint64& ms);
// Adds a written file to the index of local recordings.
bool index(CHN_ID chn, N_TIME_T begin, N_TIME_T end, const QString& path);
// The channel of an indexed file (-1 when not indexed).
CHN_ID channelOf(const QString& path);

} // namespace localfiles
} // namespace svc
