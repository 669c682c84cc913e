/*
 * Reads a member CSV on the worker thread. The first line is the header, split on commas, and each
 * later line is split the same way and matched to fields by header text: the fixed columns by
 * TemplateColText, custom attributes by name. A parsed member goes through FaceProcessPic and then
 * FaceImport; any failure reports a copy of the member with its reason, and the loop goes on. The
 * stop flag is checked between steps, and progress is the share of the file consumed.
 */
#include "face_importbackground.h"
#include "common_csv_text.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "face_libform.h"
#include "txt_errcode.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTextCodec>

namespace {
// Result codes returned to callers, who turn them into text through TxtErrCode.
constexpr int kErrIo = 6;
constexpr int kErrPicTooLarge = 2097;
constexpr int kErrEmptyId = 2103;

void Log(int level, int line, const QString& text)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/face_importdlg", line, text);
}
} // namespace

ImportBackground::ImportBackground(QObject* parent) : QObject(parent) {}

void ImportBackground::OnStopImport()
{
    m_bStop = true;
}

int ImportBackground::ReadPicture(const QString& path, QByteArray& data)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // A missing path, a folder or a device gives kErrIo before anything is opened, and an oversize
    // file is refused by its size alone.
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return kErrIo;
    if (st.st_size > kMaxPicBytes)
        return kErrPicTooLarge;
    // Opened without blocking and checked again: the path may have been swapped meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return kErrIo;
    int ret = 0;
    // fstat checks the file that was actually opened, not whatever the path names by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ret = kErrIo;
    } else {
        QByteArray buf;
        // One byte past the limit is read so that a file grown since stat is caught: 524288 bytes
        // fit, but a 524289th byte makes got exceed kMaxPicBytes, and the result becomes too
        // large.
        buf.resize(int(kMaxPicBytes + 1));
        qint64 got = 0;
        while (got < kMaxPicBytes + 1) {
            const ssize_t n = ::read(fd, buf.data() + got, size_t(kMaxPicBytes + 1 - got));
            if (n < 0) {
                ret = kErrIo;
                break;
            }
            // End of file; an empty regular file yields empty data with result 0.
            if (n == 0)
                break;
            got += n;
        }
        if (ret == 0 && got > kMaxPicBytes)
            ret = kErrPicTooLarge;
        // data is replaced only on success; after any error the caller's array keeps its old
        // contents.
        if (ret == 0) {
            buf.resize(int(got));
            data = buf;
        }
    }
    ::close(fd);
    return ret;
}

int ImportBackground::ParseColumn(int column, const QString& text, CFaceInfo& info)
{
    switch (column) {
    case 0:
        info.strName = text.toStdString();
        return 0;
    case 1:
        // Only the text "0" gives nGender 1, which GenderText shows as male; "1", an empty cell or
        // any other text gives 0.
        info.nGender = text == QLatin1String("0") ? 1 : 0;
        return 0;
    case 2:
        info.strBirthday = text.toStdString();
        return 0;
    case 3:
        info.strCountry = text.toStdString();
        return 0;
    case 4:
        info.strProvince = text.toStdString();
        return 0;
    case 5:
        info.strCity = text.toStdString();
        return 0;
    case 6:
        // Text that is not a number gives ID type 0.
        info.nIdType = text.toInt();
        return 0;
    case 7:
        if (text.isEmpty())
            return kErrEmptyId;
        info.strIdNo = text.toStdString();
        return 0;
    case 8: {
        info.strPicName = CCommonUtil::GetFileName(text).toStdString();
        QByteArray data;
        // The file name is kept even when the read fails; the returned code then ends the line,
        // and the picture data stays empty.
        const int ret = ReadPicture(text, data);
        if (ret == 0)
            info.baPicData = data;
        return ret;
    }
    default:
        Log(3, __LINE__, QStringLiteral("Invalid template col [%1]").arg(column));
        return 0;
    }
}

int ImportBackground::ParseLine(const QStringList& header, const QStringList& fields, CFaceInfo& info)
{
    // Columns are taken in order 0 to 8, so an empty ID in column 7 stops the line before the
    // picture file of column 8 is read. A column missing from the header, or lying beyond a short
    // line's fields, keeps its default value.
    for (int col = 0; col <= 8; ++col) {
        const int pos = header.indexOf(FaceLibForm::TemplateColText(col));
        if (pos < 0 || pos >= fields.size())
            continue;
        if (const int ret = ParseColumn(col, fields.at(pos), info))
            return ret;
    }
    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    for (const CCustomProperty& p : props) {
        // Only attributes whose nEnable is exactly 1 are read.
        if (p.nEnable != 1)
            continue;
        // The template writes a name a spreadsheet could run as a formula with its guard.
        const QString name = QString::fromStdString(p.strPropertyName);
        int pos = header.indexOf(name);
        if (pos < 0)
            pos = header.indexOf(CsvText::Field(name, true));
        if (pos < 0 || pos >= fields.size())
            continue;
        // The value is stored under the attribute's id; emplace leaves any value already held for
        // that id in place.
        info.mapProperty.emplace(p.lPropertyId, fields.at(pos).toStdString());
    }
    return 0;
}

void ImportBackground::OnImportFile(qint64 nLibId, QString strFileName)
{
    // Cleared so that a stop from an earlier run does not end this one at once.
    m_bStop = false;
    QFile file(strFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit show_error_msg(tr("Please select a valid file."));
        // Sending 100 ends the dialog's busy state even though nothing was imported.
        emit set_progress(100);
        Log(4, __LINE__, QStringLiteral("Open file [%1] failed").arg(strFileName));
        return;
    }
    if (m_bStop)
        return;
    QTextStream in(&file);
    in.setCodec(QTextCodec::codecForLocale());
    in.setAutoDetectUnicode(true);
    QStringList header;
    qint64 consumed = 0;
    if (!in.atEnd()) {
        const QString line = in.readLine();
        header = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // consumed counts the characters of each line, not its line end.
        consumed = line.size();
    }
    // This holds both for a file with no lines and for a file holding only the header.
    if (in.atEnd()) {
        emit show_error_msg(tr("Empty file."));
        emit set_progress(100);
        return;
    }
    // At least 1, so the percentage never divides by zero.
    const qint64 size = qMax<qint64>(1, file.size());
    CServiceManager* svc = CServiceManager::GetInstance();
    for (;;) {
        if (in.atEnd()) {
            // The closing message goes first: once the progress is full the dialog counts as idle
            // and may be closed, dropping what is still queued for it.
            emit show_error_msg(tr("Import finished."));
            emit set_progress(100);
            return;
        }
        if (m_bStop)
            return;
        const QString line = in.readLine();
        const QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        consumed += line.size();
        // Capped at 99 so that only the finishing paths report 100; for example, 500 characters
        // consumed of a 1000-byte file gives 50.
        emit set_progress(int(qMin<qint64>(99, consumed * 100 / size)));
        CFaceInfo info;
        const int parsed = ParseLine(header, fields, info);
        if (parsed != 0) {
            // The copy is allocated on the heap, and the receiving slot takes ownership and
            // deletes it; the line is then skipped.
            emit show_error_msg(new CFaceInfo(info), TxtErrCode::GetInstance()->GetText(parsed));
            continue;
        }
        if (m_bStop)
            return;
        // Any nonzero result from FaceProcessPic is reported as an image that could not be parsed.
        if (svc->FaceProcessPic(info) != 0) {
            emit show_error_msg(new CFaceInfo(info), tr("Failed to parse image."));
            continue;
        }
        if (m_bStop)
            return;
        const int ret = svc->FaceImport(nLibId, info);
        if (ret != 0)
            emit show_error_msg(new CFaceInfo(info), TxtErrCode::GetInstance()->GetText(ret));
    }
}
