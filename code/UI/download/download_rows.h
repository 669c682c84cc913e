#pragma once
// Rows of the download dialogs' result tables (files, tags, locks): one check box column,
// then read-only cells that keep their raw value beside the text.
#include "svc_types.h"
#include <QString>

class ByFileItem;
class CustomTableWdt;
class QTableWidget;
class CRecordBean;
class CPlaybackTagInfo;
class CPlaybackLockInfo;
class CRecordParam;

class DownloadRows
{
public:
    static ByFileItem* Cell(qint64 value, const QString& text);
    static qint64 ValueAt(QTableWidget* t, int row, int col);
    // A new row with its check box; returns the row.
    static int AppendRow(CustomTableWdt* t);

    static QString TimeText(N_TIME_T t);
    static QString DurationText(int seconds);
    static QString ChannelName(CHN_ID chn);
    // The text of a refused download start: a download folder that cannot be written is named
    // with the reason.
    static QString StartFailureText(int code);
    // Stores the download speed chosen in a dialog into section 3: into a record just read (a
    // failed read never stores defaults), and only when it differs from the stored speed, so an
    // unchanged speed leaves the configuration and its log alone. param gets the record read.
    // Returns the service's code.
    static int SaveDownloadSpeed(int speed, CRecordParam& param);

    // Columns 1-5: channel, start, end, length, recording type. Returns the row.
    static int AddFileRow(CustomTableWdt* t, CHN_ID chn, const QString& name, const CRecordBean& r);
    // Columns 1-5: channel, tag name, tag time, seconds before and after (5-600, 30 given).
    static int AddTagRow(CustomTableWdt* t, const QString& name, const CPlaybackTagInfo& tag);
    // Columns 1-5: channel, start, end, length, description.
    static int AddLockRow(CustomTableWdt* t, const QString& name, const CPlaybackLockInfo& lock);
};
