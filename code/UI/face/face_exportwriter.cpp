/*
 * Writes one CSV file, plus its pictures in an Image folder beside it. Open must run first, since
 * it opens the file and sets m_imageDir; without it every picture call returns an empty path.
 * m_failed is never reset, so once a line write fails, every later line write and Close report
 * failure. Picture names are cut to a bare file name. SavePicture then falls back to a name built
 * from the index, while SaveNamedPicture adds a suffix until the name is unused.
 */
#include "face_exportwriter.h"
#include "CServiceManager.h"
#include "common_csv_text.h"
#include "common_def.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

FaceExportWriter::FaceExportWriter(const QString& csvPath, const char* logSource)
    : m_file(csvPath)
    , m_logSource(logSource)
{
}

void FaceExportWriter::LogOpenFailed(const QString& path)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), 4, m_logSource,
                                           __LINE__, QStringLiteral("Open file [%1] failed").arg(path));
}

bool FaceExportWriter::Open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogOpenFailed(m_file.fileName());
        m_failed = true;
        return false;
    }
    // For a file at C:/out/a.csv the pictures go to C:/out/Image/; the result of mkpath is not
    // checked, so a missing folder only shows up when a picture fails to open.
    m_imageDir = QFileInfo(m_file).absolutePath() + QStringLiteral("/Image/");
    QDir().mkpath(m_imageDir);
    return true;
}

bool FaceExportWriter::WriteHeader(const QStringList& header)
{
    // Header cells are joined as they are, while WriteLine passes each cell through
    // CsvText::Field.
    const QByteArray line = (header.join(QLatin1Char(',')) + QLatin1Char('\n')).toLocal8Bit();
    if (!m_file.isOpen() || m_file.write(line) != line.size())
        m_failed = true;
    return !m_failed;
}

bool FaceExportWriter::WriteLine(const QStringList& fields)
{
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString& f : fields)
        cells << CsvText::Field(f, true);
    return WriteBytes((CsvText::Line(cells) + QLatin1Char('\n')).toLocal8Bit());
}

bool FaceExportWriter::WriteBytes(const QByteArray& line)
{
    if (!m_file.isOpen() || m_file.write(line) != line.size())
        m_failed = true;
    return !m_failed;
}

QByteArray FaceExportWriter::Cell(const QString& text)
{
    return CsvText::Field(text, true).toLocal8Bit();
}

QString FaceExportWriter::SafeFileName(const QString& name)
{
    QString base = name;
    // Drops any folder part under either separator, so a/b\c.jpg becomes c.jpg.
    const int cut = qMax(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        base = base.mid(cut + 1);
    auto dropped = [](QChar c) { return g_strInvalidFileChars.contains(c) || c.category() == QChar::Other_Control; };
    QString out;
    const int first = int(std::find_if(base.cbegin(), base.cend(), dropped) - base.cbegin());
    if (first == base.size()) {
        out = base;   // nothing to drop: no copy
    } else {
        // Keeps what comes before the first dropped character and filters the rest: a<tab>b.jpg
        // loses its control character and becomes ab.jpg.
        out = base.left(first);
        out.reserve(base.size());
        for (int i = first + 1; i < base.size(); ++i)
            if (!dropped(base.at(i)))
                out += base.at(i);
    }
    // A name that ends up empty, . or .. yields an empty string, which callers treat as no usable
    // name.
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QString();
    return out;
}

QString FaceExportWriter::SavePicture(const QByteArray& bytes, const std::string& name, int index, const char* kind)
{
    if (bytes.isNull() || bytes.isEmpty() || name.empty() || m_imageDir.isEmpty())
        return QString();
    QString file = SafeFileName(QString::fromLocal8Bit(name.c_str()));
    QString path = m_imageDir + file;
    // The picture stays inside the folder whatever the name held.
    const QString dir = QDir::cleanPath(m_imageDir);
    // Falls back when the cleaned name is empty or would land outside the folder; for example,
    // index 3 and kind snap give 3_snap.jpg.
    if (file.isEmpty() || QFileInfo(QDir::cleanPath(path)).absolutePath() != dir)
        path = m_imageDir + QStringLiteral("%1_%2.jpg").arg(index).arg(QLatin1String(kind));
    return WritePicture(path, bytes);
}

QString FaceExportWriter::WritePicture(const QString& path, const QByteArray& bytes)
{
    QFile pic(path);
    // Written in one piece: no buffer between the bytes and the file.
    if (!pic.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        LogOpenFailed(path);
        return QString();
    }
    // A short write removes the partial file and returns an empty path.
    if (pic.write(bytes) != bytes.size()) {
        pic.close();
        pic.remove();
        return QString();
    }
    pic.close();
    return path;
}

QString FaceExportWriter::SaveNamedPicture(const QByteArray& bytes, const std::string& name, const QString& suffix)
{
    if (bytes.isEmpty() || name.empty() || m_imageDir.isEmpty())
        return QString();
    QString file = SafeFileName(QString::fromLocal8Bit(name.c_str()));
    if (file.isEmpty())
        return QString();
    // Each collision inserts _suffix before the last dot, so a.jpg with suffix 2 becomes a_2.jpg
    // and then a_2_2.jpg; a name whose only dot comes first gets the suffix at the end.
    while (m_written.contains(file)) {
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        const int at = dot > 0 ? dot : file.size();
        file.insert(at, QLatin1Char('_') + suffix);
    }
    const QString path = WritePicture(m_imageDir + file, bytes);
    // Only names that were actually written are remembered for later collisions.
    if (!path.isEmpty())
        m_written.insert(file);
    return path;
}

bool FaceExportWriter::Close()
{
    if (m_file.isOpen()) {
        if (!m_file.flush())
            m_failed = true;
        m_file.close();
        // The error is checked after close as well, since close can still fail while writing out
        // data.
        if (m_file.error() != QFileDevice::NoError)
            m_failed = true;
    }
    return !m_failed;
}
