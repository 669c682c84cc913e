#pragma once
// Video files played on a pane: their facts, and a worker thread that decodes the picture for
// the pane's play position.
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace svc {

// What a video file tells of itself.
struct VideoFileInfo
{
    qint64 startMs = 0;      // recording start (ms since the epoch)
    qint64 durationMs = 0;
    int width = 0;
    int height = 0;
    int bitRate = 0;         // bits per second over the whole file
    int frameRate = 0;
    int encode = -1;         // tagVideoEnc of its video (-1 another)
    bool ts = false;         // a transport stream (else an MP4 or a file of its family)
};

class FileDecoder
{
public:
    // A camera's file may be 8K; a picture beyond that is refused before it is decoded.
    static constexpr qint64 kMaxPixels = 7680LL * 4320;
    // A decoded picture takes at most the bytes of an 8K picture in 8-bit 4:2:0, the format
    // cameras record: deeper or fuller pixel formats are decoded only at sizes within it.
    static constexpr qint64 kMaxFrameBytes = kMaxPixels * 3 / 2;
    static constexpr int kErrFileCorrupted = 8011;

    // Opens the file's video stream: 0; kErrFileCorrupted when the file holds no video (still
    // pictures such as PNG or TIFF are none) that can be decoded within kMaxPixels and
    // kMaxFrameBytes; kErrVideoLibraries when FFmpeg cannot be loaded.
    static int probe(const QString& path, VideoFileInfo& info);
    // The start of a recording of durationMs in path: the container's creation time, else the
    // time in a "<name>_yyyyMMddhhmmss" file name, else the modification time less the duration.
    static qint64 startOf(const QString& path, const QString& creationTime, qint64 durationMs);

    // Starts decoding path on a thread of its own for a pane. The decoders of one pane take
    // turns: a new one stops the pane's former ones and opens its file once they have ended,
    // so that a pane never holds the pictures of more than one file.
    FileDecoder(const QString& path, quintptr pane);
    // Returns at once: the thread ends on its own after the step it is in.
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
    // The file's facts once the thread has opened it; false before.
    bool info(VideoFileInfo& out) const;

private:
    struct Shared;
    struct Turns;
    static void run(const std::shared_ptr<Shared>& s);
    static void decode(const std::shared_ptr<Shared>& s);

    const QString m_path;
    std::shared_ptr<Shared> m_shared;
};

} // namespace svc
