#pragma once
// Worker of the member import: reads the member file line by line on its own thread, hands
// each member to the service and reports progress, messages and failed rows (queued, in order).
#include "svc_rec_face.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>

class ImportBackground : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxPicBytes = 524288;

    explicit ImportBackground(QObject* parent = nullptr);

    // One member line against the split header; 0 or a result code.
    static int ParseLine(const QStringList& header, const QStringList& fields, CFaceInfo& info);
    // One fixed column (0-8); 0 or a result code.
    static int ParseColumn(int column, const QString& text, CFaceInfo& info);
    // Reads a picture file: regular files only (links resolved), at most kMaxPicBytes;
    // 0, 2097 (too large) or 6 (anything else).
    static int ReadPicture(const QString& path, QByteArray& data);

    bool IsStopped() const { return m_bStop.load(); }

signals:
    void show_error_msg(QString);
    void show_error_msg(CFaceInfo* pFaceInfo, QString strError);
    void set_progress(int);

public slots:
    void OnImportFile(qint64 nLibId, QString strFileName);
    void OnStopImport();

private:
    std::atomic<bool> m_bStop{false};
};
