#pragma once
// Video files of the service: a channel's synthetic scene encoded as H.264 in an MP4 or an
// MPEG transport stream. Recordings, downloads, clips and local recordings are all written here.
#include "svc_types.h"
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace svc {

class MediaWriter
{
public:
    // The picture of every file: a small size and a few frames a second keep an hour of
    // recording well under a minute of one core's work.
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 288;
    static constexpr int kFps = 5;
    static constexpr int kFrameMs = 1000 / kFps;
    static constexpr int kGopFrames = kFps * 10;   // a key frame every 10 s
    enum Kind
    {
        Mp4 = 0,
        Ts = 1
    };

    // A recording of a channel that starts at startMs (ms since the epoch).
    MediaWriter(CHN_ID chn, const QString& chnName, qint64 startMs, int kind);
    ~MediaWriter();   // an unfinished file is removed
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    // Creates (or truncates) the file the frames go to; its name may lack the suffix.
    bool open(const QString& path);
    // Encodes every frame whose time lies before ms from the start, for at most budgetMs of
    // work (0: no limit); false when the file cannot be written.
    bool writeTo(qint64 ms, int budgetMs = 0);
    // Recording time written so far (ms).
    qint64 writtenMs() const;
    // Bytes written to the file so far.
    qint64 bytes() const;
    // Ends the file (at least one frame) and closes it; false on failure (the file is removed).
    bool finish();
    // Closes and removes the file.
    void discard();
    // Why the last call failed: a result code (SVC_ERR_DISK_FULL for a full disk) and the
    // system's text; 0 and empty when nothing failed.
    int errorCode() const;
    QString errorText() const;

    // The picture of a channel at a moment (ms since the epoch) as its recordings show it:
    // the live scene with the camera's name and the time of that moment.
    static QImage picture(CHN_ID chn, const QString& chnName, qint64 ms,
                          const QSize& size = QSize(kWidth, kHeight));
    // Writes a whole recording to path; false (and no file) on failure.
    static bool writeFile(const QString& path, CHN_ID chn, const QString& chnName, qint64 startMs,
                          qint64 durationMs, int kind);

private:
    struct Av;
    bool encode(bool flush);
    bool fail(int averror);

    CHN_ID m_chn;
    QString m_name;
    qint64 m_startMs;
    int m_kind;
    QString m_path;
    qint64 m_frames = 0;
    bool m_failed = false;
    int m_error = 0;   // FFmpeg's error of the failure
    std::unique_ptr<Av> m_av;
};

// The calling thread yields to the GUI thread and the live panes (a higher nice value).
void lowerThreadPriority();

} // namespace svc
