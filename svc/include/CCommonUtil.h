#pragma once
// Static helpers of the service library: paths, addresses, times, stored secrets.
#include <string>
#include "svc_types.h"
#include "svc_enums.h"

class QDate;
class QString;
class QStringList;

class CCommonUtil
{
public:
    // Folder of the executable, ending with a separator.
    static std::string GetModulePath();
    // Data folder ($QUORVEX_DATA_DIR or the platform's application-data folder), ending with a
    // separator; created when missing.
    static std::string GetDefaultDataPath();
    // Dotted IPv4 text to a number, first byte most significant; 0 for an invalid text.
    static unsigned long ToULongIp(const std::string& ip);
    // "yyyy-MM-dd hh:mm:ss" local time to the text the log store keeps (UTC, same format).
    static std::string AscLocalTime2SysTime(const std::string& localTime);
    // Local time text "yyyy-MM-dd hh:mm:ss" of an instant.
    static std::string GetLocalTimeString(N_TIME_T t);
    // Seconds of a local time text "yyyy-MM-dd hh:mm:ss"; 0 when the text is no such time.
    static N_TIME_T TimeStringToSecCount(const std::string& text);
    // Local time of day "HH:mm" and "HH:mm:ss" of an instant (time-line labels and tip).
    static std::string GetLocalTimeString2(N_TIME_T t);
    static std::string GetLocalTimeString4(N_TIME_T t);
    // First and last second (00:00:00 and 23:59:59 local time) of a day.
    static void GetDayBeginEndTime(const QDate& date, N_TIME_T& begin, N_TIME_T& end);
    // Standard offset of the local zone from UTC in whole hours, and 1 while daylight saving
    // time applies now (0 otherwise).
    static int GetTimeZone();
    static int GetDST();
    // Reveals the file in the desktop's file browser (no shell involved). 0 on success.
    static int SelectAssignedFile(const std::string& path);
    static int SelectAssignedFile(const QString& path);
    // Stored-password encryption with the per-installation key; empty on failure.
    static std::string Encrypt(const std::string& plain);
    static std::string Decrypt(const std::string& cipher);
    // Form in which a typed user password travels to the users calls (an empty password too);
    // 0 on success, out empty on failure.
    static int Encrypt(const std::string& in, std::string& out);

    // Stored form of a remembered password (any bytes, empty included) under the installation
    // key: valid UTF-8 text "enc1:" + base64. Decrypt gives 0 and the bytes back; any other input
    // gives a non-zero result and an empty output.
    static int ClearTextEncrypt(const std::string& in, std::string& out);
    static int ClearTextDecrypt(const std::string& in, std::string& out);

    // ---- pictures and files ---------------------------------------------------------------
    // Folder of snapshot copies and previews in the data folder, created when missing; no
    // trailing separator.
    static QString GetPicTempDir();
    // Thumbnail folder (174 x 120 pictures) inside it, created when missing; ends with "/".
    static QString GetLitPicTempDir();
    // Names of the picture files (jpg, jpeg, png, bmp) directly in dir, sorted; 0 on success.
    static int FindPicFilesInDir(const QString& dir, QStringList& names);
    // A stem such that stem + ext names no existing file: the stem itself, else "stem(n)".
    static std::string GenSameFileName(const std::string& stem, const std::string& ext);
    // File-name and folder parts of a path (the folder without a trailing separator).
    static QString GetFileName(const QString& path);
    static QString GetFilePath(const QString& path);
    // A folder or file path as shown and stored: forward separators, normalised, a trailing
    // "/" kept.
    static void ConvertFolderPath(const QString& in, QString& out);
    // Real name of a saved local recording (folder and name as event 67 reports them, UTF-8);
    // 0 when the file exists, name then holds its real name.
    static int GetRecordFileRealName(std::string& dir, std::string& name, int& kind);
    // File name of a download for a re-download: the plain name without folder or recording
    // suffix.
    static std::string GetRecordFileChnName(std::string& fileName);
    // 1 when the file (UTF-8 path) exists, else 0.
    static int FindFileExists(std::string path);
    // (end of pictures section)

    // ---- layouts and video ----------------------------------------------------------------
    // 1 for the speeds that play forward, 0 for the reverse ones.
    static int IsPlayForward(int speed);
    // Speed factor of a playback speed code (negative in reverse); 0 for an unknown code.
    static double GetPlaybackSpeedMagnification(int speed);
    // Number of panes of a layout (0 for a value that is no layout).
    static int GetWndCountByViewLayout(tagVideoLayout layout);
    // Stream 255 (automatic) for a wall window of that layout: 0 for layouts 0-4, else 1;
    // other streams stay. Both names give the same answer.
    static void SwitchStreamId(tagVideoLayout layout, int& stream);
    static void SwitchWallStreamId(int layout, int& stream);
    // A duration as "hh:mm:ss" (hours may pass 24: 86400 gives "24:00:00"); 0 on success.
    static int SecCountToString2(int seconds, std::string& text);
    // Seconds of a "hh:mm:ss" text ("24:00:00" gives 86400); 0 for a text of another form.
    static int TimeStringToSecCount2(char* text);
    // Pixel size of one screen of a tagVideoFmt; 0 (sizes untouched) for 27 and unknown codes.
    static int GetRealPixel(int format, int& width, int& height);
    // Default wall size for a number of outputs: the nearest square with columns >= rows
    // (4 gives 2 x 2, 6 gives 2 x 3), at most 36 x 36.
    static void GetDefaultWallLayout(unsigned count, int& rows, int& columns);
    // (end of layouts section)

    // ---- permissions ----------------------------------------------------------------------
    // Converted code of part 0 (camera, or the only part) or 1 (device) of an administration
    // table code; -1 when the code has no such part.
    static int ConvertPermToNormal(int code, int part);
    // Non-zero for a menu permission (no resources), 0 for a resource permission.
    static int IsMenuPermissionType(int code);
    // (end of permissions section)

    // ---- other helpers --------------------------------------------------------------------
    // Now, in seconds since the epoch (the tests may pin it).
    static N_TIME_T GetCurTime();
    // (end of other helpers section)
};

// Administration table codes the build offers, in row order (both names are the same array).
extern const int (&_PERMISSION_CAPABILITY_SET)[26];
extern const int (&PERMISSION_CAPABILITY_SET)[26];
extern const int _PERMISSION_CAPABILITY_COUNT;
