#pragma once
// CSV file with a picture folder "Image" beside it, as the record exports write them: lines in
// the local 8-bit encoding, fields quoted where they must be, pictures saved under names made
// safe. Used on the export threads; touches no widget.
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <string>

class FaceExportWriter
{
public:
    // `logSource` names the exporting code in the log lines.
    FaceExportWriter(const QString& csvPath, const char* logSource);

    // Opens (empties) the CSV file and makes the picture folder; on failure logs
    // "Open file [%1] failed" and returns false.
    bool Open();
    // The header line exactly as given.
    bool WriteHeader(const QStringList& header);
    // One line of fields, each quoted or marked as text where needed.
    bool WriteLine(const QStringList& fields);
    // A line already in the file's encoding, ended by "\n" (cells made with Cell or
    // CsvText::AppendLocalField).
    bool WriteBytes(const QByteArray& line);
    // One field of WriteLine, in the file's encoding.
    static QByteArray Cell(const QString& text);
    // Saves the bytes in the picture folder under the record's name (base name, unsafe
    // characters dropped; "<index>_<kind>.jpg" when nothing usable is left) and returns the
    // full path written; empty when there are no bytes, no name, or the file cannot be written.
    QString SavePicture(const QByteArray& bytes, const std::string& name, int index, const char* kind);
    // Saves the bytes under the record's name made safe, nothing when no usable name is left;
    // a name this writer already wrote gets "_<suffix>" before its extension. Returns the full
    // path written, empty when nothing was written.
    QString SaveNamedPicture(const QByteArray& bytes, const std::string& name, const QString& suffix);
    // Closes the file; false when the file did not open or any line failed to write.
    bool Close();

    QString ImageDir() const { return m_imageDir; }
    // The file name a record's picture name becomes (empty: use the generated one).
    static QString SafeFileName(const QString& name);

private:
    void LogOpenFailed(const QString& path);
    QString WritePicture(const QString& path, const QByteArray& bytes);

    QFile m_file;
    QString m_imageDir;
    const char* m_logSource;
    bool m_failed = false;
    QSet<QString> m_written;
};
