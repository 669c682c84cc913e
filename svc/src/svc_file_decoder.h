#pragma once
// Video files played on a pane: their facts, and a worker thread that decodes the picture for
// the pane's play position.
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace svc {

// What a video file tells of itself.
struct VideoFileInfo
{
    qint64 startMs = 0;      // recording start (ms since the epoch)
    qint64 durationMs = 0;
    int width = 0;
    int height = 0;
};

class FileDecoder
{
public:
    // Opens the file's video stream; false when the file holds no video that can be decoded.
    static bool probe(const QString& path, VideoFileInfo& info);
    // The start of a recording of durationMs in path: the container's creation time, else the
    // time in a "<name>_yyyyMMddhhmmss" file name, else the modification time less the duration.
    static qint64 startOf(const QString& path, const QString& creationTime, qint64 durationMs);

    // Starts decoding path on a thread of its own.
    explicit FileDecoder(const QString& path);
    ~FileDecoder();
    FileDecoder(const FileDecoder&) = delete;
    FileDecoder& operator=(const FileDecoder&) = delete;

    const QString& path() const { return m_path; }
    // The picture wanted: the last frame at or before ms from the file's first frame.
    void want(qint64 ms);
    // The picture decoded last and its time from the first frame; false before the first.
    bool picture(QImage& image, qint64& ms) const;
    // The file could not be opened or holds no decodable video.
    bool failed() const;

private:
    void run();

    const QString m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    qint64 m_want = 0;
    quint64 m_wantSerial = 1;   // changes with every new wish
    bool m_stop = false;
    bool m_failed = false;
    QImage m_image;
    qint64 m_imageMs = -1;
    std::thread m_thread;
};

} // namespace svc
