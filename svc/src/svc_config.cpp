// System configuration: whole records by section, stored as JSON in the store; recoverable
// passwords inside them are encrypted with the installation key.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_oplog.h"
#include "svc_events.h"
#include "svc_paths.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_config.h"
#include <QJsonArray>
#include <cmath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSqlQuery>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <QThread>
#include <memory>

namespace svc {
namespace {

// Keeps each configuration section as one JSON row keyed by section number, and serves the service
// manager's typed get, set and reset calls over it. A single field list per record type drives six
// visitors: ToJson and FromJson store and load rows, ValuesJson compares records by plain values,
// ToPlainJson and StrictJson write and check archive entries, and SecretNames lists password
// fields. Reads start from a section's defaults and overlay whatever the stored row holds. Writes
// first pass a permission check and are skipped when the values already match. Each stored change
// or failure leaves an operation-log row, and a seed fills every archived section with its
// defaults on a new store.
SchemaRegistrar g_schema("config", 1, {{"CREATE TABLE config_sections (section INTEGER PRIMARY KEY, data TEXT NOT NULL)"}});

struct ToJson
{
    // The object being built; each call adds one key named after the field.
    QJsonObject o;
    void operator()(const char* n, int32_t& v) { o.insert(QLatin1String(n), v); }
    // 64-bit values go through a JSON double, the only number type QJsonObject holds; FromJson
    // reads them back the same way.
    void operator()(const char* n, int64_t& v) { o.insert(QLatin1String(n), static_cast<double>(v)); }
    void operator()(const char* n, std::string& v) { o.insert(QLatin1String(n), QString::fromStdString(v)); }
    void operator()(const char* n, std::map<std::string, std::string>& v)
    {
        QJsonObject m;
        for (const auto& kv : v)
            m.insert(QString::fromStdString(kv.first), QString::fromStdString(kv.second));
        o.insert(QLatin1String(n), m);
    }
    // Password fields are stored in the encrypted form returned by encryptSecret, so the row never
    // holds them in plain; FromJson::secret reverses this on load.
    void secret(const char* n, std::string& v) { o.insert(QLatin1String(n), encryptSecret(QString::fromStdString(v))); }
};

// Every field with the passwords in plain: two records hold the same values when theirs match.
struct ValuesJson : ToJson
{
    // Hides only the password handling of ToJson: comparing plain values keeps the outcome of
    // setTyped independent of the encrypted text that encryptSecret produces.
    void secret(const char* n, std::string& v) { o.insert(QLatin1String(n), QString::fromStdString(v)); }
};

struct FromJson
{
    // Parsed row; a key missing from it leaves the target field at the value it already holds,
    // which is the section's default in every caller here.
    QJsonObject o;
    void operator()(const char* n, int32_t& v)
    {
        if (o.contains(QLatin1String(n)))
            v = o.value(QLatin1String(n)).toInt();
    }
    void operator()(const char* n, int64_t& v)
    {
        // Read as a double and truncated, the reverse of ToJson's int64 path.
        if (o.contains(QLatin1String(n)))
            v = static_cast<int64_t>(o.value(QLatin1String(n)).toDouble());
    }
    void operator()(const char* n, std::string& v)
    {
        if (o.contains(QLatin1String(n)))
            v = o.value(QLatin1String(n)).toString().toStdString();
    }
    void operator()(const char* n, std::map<std::string, std::string>& v)
    {
        if (!o.contains(QLatin1String(n)))
            return;
        // The stored map replaces the existing one rather than merging, so keys absent from the
        // row do not survive a load.
        v.clear();
        const QJsonObject m = o.value(QLatin1String(n)).toObject();
        for (auto it = m.begin(); it != m.end(); ++it)
            v[it.key().toStdString()] = it.value().toString().toStdString();
    }
    void secret(const char* n, std::string& v)
    {
        if (o.contains(QLatin1String(n)))
            v = decryptSecret(o.value(QLatin1String(n)).toString()).toStdString();
    }
};

// Archive form: the passwords are left out.
struct ToPlainJson
{
    QJsonObject o;
    void operator()(const char* n, int32_t& v) { o.insert(QLatin1String(n), v); }
    void operator()(const char* n, int64_t& v) { o.insert(QLatin1String(n), static_cast<double>(v)); }
    void operator()(const char* n, std::string& v) { o.insert(QLatin1String(n), QString::fromStdString(v)); }
    // Map fields and passwords have no place in the archive form and are skipped silently.
    void operator()(const char*, std::map<std::string, std::string>&) {}
    void secret(const char*, std::string&) {}
};

// An archive entry read strictly: each field present with its type, texts short and without
// control characters; passwords ignored.
struct StrictJson
{
    QJsonObject o;
    // Cleared by the first field that fails; the remaining fields are still visited, and the entry
    // gets one combined verdict.
    bool ok = true;
    // Upper bound in UTF-16 code units, as QString::size counts them.
    static constexpr int kMaxText = 1024;
    void operator()(const char* n, int32_t& v)
    {
        const QJsonValue j = o.value(QLatin1String(n));
        const double d = j.toDouble();
        // A missing key gives an undefined value, which fails isDouble, so every int field must be
        // present. Example: 3.0 passes, 3.5 fails the floor test, 3000000000 fails the range.
        if (!j.isDouble() || std::floor(d) != d || d < INT32_MIN || d > INT32_MAX) {
            ok = false;
            return;
        }
        v = static_cast<int32_t>(d);
    }
    void operator()(const char* n, int64_t& v)
    {
        const QJsonValue j = o.value(QLatin1String(n));
        const double d = j.toDouble();
        // 9007199254740992 is 2^53; beyond it a double no longer holds every integer, so larger
        // magnitudes are refused rather than rounded.
        if (!j.isDouble() || std::floor(d) != d || std::fabs(d) > 9007199254740992.0) {
            ok = false;
            return;
        }
        v = static_cast<int64_t>(d);
    }
    void operator()(const char* n, std::string& v)
    {
        const QJsonValue j = o.value(QLatin1String(n));
        if (!j.isString()) {
            ok = false;
            return;
        }
        const QString t = j.toString();
        if (t.size() > kMaxText) {
            ok = false;
            return;
        }
        // Any code unit below 0x20 or equal to 0x7F marks the entry bad, so a tab or newline in a
        // text fails the whole entry.
        for (QChar c : t)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                ok = false;
        v = t.toStdString();
    }
    // Any record type whose field list includes a map can never pass the strict check.
    void operator()(const char*, std::map<std::string, std::string>&) { ok = false; }
    // Passwords are neither required nor read, so a checked entry never carries them.
    void secret(const char*, std::string&) {}
};

// Collects the names of the password fields.
struct SecretNames
{
    QStringList names;
    // Catches every non-password field of any type and ignores it.
    template <class T> void operator()(const char*, T&) {}
    void secret(const char* n, std::string&) { names << QLatin1String(n); }
};

// One field list per record type: the key strings are the JSON keys of stored rows and archive
// entries alike, so renaming one makes older rows load that field as its default and older archive
// entries fail the strict check. Every visitor is applied through these lists, so a field added
// here is stored, compared and exported at once. A password field must go through v.secret to be
// encrypted in the store and kept out of archives.
template <class V> void fields(CVideoParam& r, V& v)
{
    v("nProcessMode", r.nProcessMode); v("nDisplayMode", r.nDisplayMode); v("nStreamProtocol", r.nStreamProtocol);
    v("nGpuMode", r.nGpuMode); v("nVcaRule", r.nVcaRule); v("nShortPtzCtrl", r.nShortPtzCtrl);
    v("nStreamPolicy", r.nStreamPolicy);
}
template <class V> void fields(CAudioParam& r, V& v) { v("encodeType", r.encodeType); v("sampleRate", r.sampleRate); }
template <class V> void fields(CSnapshotParam& r, V& v)
{
    v("nSnapFormat", r.nSnapFormat); v("nSnapCount", r.nSnapCount); v("nSnapInterval", r.nSnapInterval);
    v("nSnapMode", r.nSnapMode); v("strSnapPath", r.strSnapPath);
}
template <class V> void fields(CRecordParam& r, V& v)
{
    v("nLocalFormat", r.nLocalFormat); v("nLocalFormat2", r.nLocalFormat2); v("nDownloadFormat", r.nDownloadFormat);
    v("nDownloadFormat2", r.nDownloadFormat2); v("nDownloadSpeed", r.nDownloadSpeed); v("nReserved", r.nReserved);
    v("strLocalPath", r.strLocalPath); v("strDownloadPath", r.strDownloadPath);
}
template <class V> void fields(CStartupParam& r, V& v)
{
    v("nAutoLogin", r.nAutoLogin); v("nSavePassword", r.nSavePassword); v("strServerAddress", r.strServerAddress);
    v("nServerPort", r.nServerPort); v("strLoginUserName", r.strLoginUserName);
    // The start-up record carries three password fields, each through v.secret.
    v.secret("strLoginPassword", r.strLoginPassword); v("nSystemAutoLogin", r.nSystemAutoLogin);
    v("strSystemUserName", r.strSystemUserName); v.secret("strSystemPassword", r.strSystemPassword);
    v("nLoginMode", r.nLoginMode); v("nCloudArea", r.nCloudArea); v("strCloudUserName", r.strCloudUserName);
    v.secret("strCloudPassword", r.strCloudPassword); v("strCloudDevice", r.strCloudDevice);
}
template <class V> void fields(CCommParam& r, V& v)
{
    v("comNum", r.comNum); v("baudRate", r.baudRate); v("dataBits", r.dataBits); v("protocol", r.protocol);
}
template <class V> void fields(CLogParam& r, V& v) { v("opLogPeriod", r.opLogPeriod); v("alarmLogPeriod", r.alarmLogPeriod); }
template <class V> void fields(CAlarmParam& r, V& v)
{
    v("nEnableSound", r.nEnableSound); v("nReserved", r.nReserved); v("nPlayBeforeSec", r.nPlayBeforeSec);
    v("nPlayAfterSec", r.nPlayAfterSec); v("strSoundFile", r.strSoundFile); v("nSoundMode", r.nSoundMode);
    v("nRepeatTimes", r.nRepeatTimes); v("strAlarmInputSound", r.strAlarmInputSound);
    v("strDeviceOfflineSound", r.strDeviceOfflineSound); v("strTamperingSound", r.strTamperingSound);
    v("strMotionSound", r.strMotionSound); v("strOtherAlarmSound", r.strOtherAlarmSound);
}
template <class V> void fields(CServiceParam& r, V& v)
{
    v("enableSync", r.enableSync); v("syncInterval", r.syncInterval); v("nReserved", r.nReserved);
    v("strReserved1", r.strReserved1); v("strReserved2", r.strReserved2); v("strReserved3", r.strReserved3);
    v("strReserved4", r.strReserved4);
}
template <class V> void fields(CEmailParam& r, V& v)
{
    v("strSmtpServer", r.strSmtpServer); v("nPort", r.nPort); v("nEnableSsl", r.nEnableSsl); v("nUseAuth", r.nUseAuth);
    v("strUserName", r.strUserName); v.secret("strPassword", r.strPassword); v("strSender", r.strSender);
    v("strRecipient1", r.strRecipient1); v("strRecipient2", r.strRecipient2); v("strRecipient3", r.strRecipient3);
}

// Wraps the language code so it travels through the same field-list machinery as the other
// sections.
struct LangRecord
{
    std::string code;
};
template <class V> void fields(LangRecord& r, V& v) { v("code", r.code); }

// Defaults of each section on a new store and after a reset.
CVideoParam defVideo() { return CVideoParam{}; }
CAudioParam defAudio() { return CAudioParam{}; }
CSnapshotParam defSnapshot()
{
    CSnapshotParam p;
    // dataDir() is read when the default is built, so the path follows the data folder in use at
    // that moment.
    p.strSnapPath = (dataDir() + QStringLiteral("snapshot/")).toStdString();
    return p;
}
CRecordParam defRecord()
{
    CRecordParam p;
    p.strLocalPath = (dataDir() + QStringLiteral("record/")).toStdString();
    p.strDownloadPath = (dataDir() + QStringLiteral("download/")).toStdString();
    return p;
}
CStartupParam defStartup()
{
    CStartupParam p;
    p.strServerAddress = "127.0.0.1";
    p.nServerPort = 9000;
    return p;
}
CCommParam defComm() { return CCommParam{}; }
CLogParam defLog() { return CLogParam{}; }
// The demo's alarm tones, one per alarm kind, in <data>/sounds/.
struct DemoTone
{
    // File name under soundsDir() and the tone's frequency in hertz for toneWav.
    const char* file;
    int hz;
};
// Order matters: defAlarm takes entries 0 to 4 by index for its five sound fields.
const DemoTone kTones[] = {{"alarm_input.wav", 880}, {"device_offline.wav", 440}, {"tampering.wav", 660},
                           {"motion.wav", 990}, {"other_alarm.wav", 550}};

QString soundsDir()
{
    // The trailing slash lets callers append a file name directly.
    return dataDir() + QStringLiteral("sounds/");
}

// A short mono 16-bit PCM tone.
QByteArray toneWav(int hz)
{
    // 8000 samples per second for 0.3 s gives 2400 samples, stored as 4800 bytes.
    constexpr int rate = 8000, samples = rate * 3 / 10;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // Linear ramp over the first and last 400 samples (50 ms), so the tone rises from and
        // falls back toward silence; in between the factor stays 1. Example: i = 100 gives 0.25.
        const double fade = std::min(1.0, std::min(i, samples - i) / 400.0);
        // Peak amplitude 9000 out of the 16-bit maximum of 32767.
        const auto v = static_cast<qint16>(9000 * fade * std::sin(2 * M_PI * hz * i / rate));
        // Little-endian sample bytes, low byte first; masking yields the two's complement bytes of
        // negative samples.
        pcm.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    }
    auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    auto le16 = [](quint16 v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>(v >> 8)); };
    // Standard 44-byte WAV header: the RIFF size is 36 plus the data bytes, then a 16-byte fmt
    // chunk with format 1 (PCM), one channel, the sample rate, a byte rate of rate times 2, block
    // align 2 and 16 bits per sample. With 4800 data bytes the RIFF size is 4836 and the file is
    // 4852 bytes.
    QByteArray w = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
        + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size());
    return w + pcm;
}

void writeDemoTones()
{
    // The folder is made first so each writePrivateFile has a place to write; only the seed calls
    // this, so the tones are written on a new store.
    makeFolder(soundsDir());
    for (const DemoTone& t : kTones)
        writePrivateFile(soundsDir() + QLatin1String(t.file), toneWav(t.hz));
}

CAlarmParam defAlarm()
{
    CAlarmParam p;
    const QString dir = soundsDir();
    // The paths are built from soundsDir and kTones alone; nothing here checks that the files
    // exist.
    p.strAlarmInputSound = (dir + QLatin1String(kTones[0].file)).toStdString();
    p.strDeviceOfflineSound = (dir + QLatin1String(kTones[1].file)).toStdString();
    p.strTamperingSound = (dir + QLatin1String(kTones[2].file)).toStdString();
    p.strMotionSound = (dir + QLatin1String(kTones[3].file)).toStdString();
    p.strOtherAlarmSound = (dir + QLatin1String(kTones[4].file)).toStdString();
    return p;
}
CServiceParam defService() { return CServiceParam{}; }
CEmailParam defEmail() { return CEmailParam{}; }
LangRecord defLang() { return LangRecord{"Eng"}; }

QMutex g_cacheMutex;

// The stored record over out; false when none is stored or it cannot be read (failed set then).
template <class R> bool load(int section, R& out, bool* failed = nullptr)
{
    // A failed query sets failed; an absent row returns false without setting it, so callers can
    // tell an empty section from a broken read.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT data FROM config_sections WHERE section = ?"), {section})) {
        if (failed)
            *failed = true;
        return false;
    }
    if (!q.next())
        return false;
    // Unparsable text yields an empty object, so the record keeps its defaults and load still
    // returns true.
    FromJson v{QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object()};
    fields(out, v);
    return true;
}

// Takes the record by value because the field visitors need non-const references.
template <class R> bool save(int section, R rec)
{
    ToJson v;
    fields(rec, v);
    const QString json = QString::fromUtf8(QJsonDocument(v.o).toJson(QJsonDocument::Compact));
    // INSERT OR REPLACE on the section primary key makes each save overwrite the whole row.
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO config_sections (section, data) VALUES (?, ?)"),
                       {section, json});
}

// Who may write a section: anyone the language section (chosen before a login), a logged-in
// user the sections of the operator's own work (snapshot format, download speed, alarm sound),
// the client-configuration permission (32) the others, the start-up section too (the login
// dialog keeps its own fields through SessionSaveLoginParam).
constexpr int kPermClientConfig = 32;

// Callers treat zero as allowed and any other value as the error code to return.
int writeAllowed(int section)
{
    switch (section) {
    case SYS_CFG_LANGUAGE:
        return SVC_OK;
    case SYS_CFG_SNAPSHOT:
    case SYS_CFG_RECORD:
    case SYS_CFG_ALARM:
        return requireLogin();
    default:
        return requirePermission(kPermClientConfig);
    }
}

// The alarm section without the client-configuration permission changes only in its sound
// switch (the sound buttons of the alarm pop-up and of the latest-alarm list).
int alarmWriteAllowed(const CAlarmParam& before, const CAlarmParam& after)
{
    // The login check of writeAllowed comes first, so a caller without a login is refused whatever
    // changed.
    if (const int refused = writeAllowed(SYS_CFG_ALARM))
        return refused;
    // The stored record with only the switch taken from the request: if the request equals it,
    // nothing else changed. Example: stored sound 0 and a request with sound 1 and all else equal
    // passes on a login alone; a request that also changes nRepeatTimes needs permission 32.
    CAlarmParam soundOnly = before;
    soundOnly.nEnableSound = after.nEnableSound;
    return after == soundOnly ? SVC_OK : requirePermission(kPermClientConfig);
}

template <class R> int getTyped(int section, R* out, R (*def)())
{
    if (!out)
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    R rec = def();
    // The load result is ignored: a missing row or a read failure both leave the defaults in rec,
    // and the call still succeeds.
    load(section, rec);
    *out = rec;
    return SVC_OK;
}

template <class R> QJsonObject valuesOf(R rec)
{
    ValuesJson v;
    fields(rec, v);
    return v.o;
}

// Stores the record when its values differ from the stored ones (the defaults where none is
// stored); changed tells whether it was written (or tried to be).
template <class R> int setTyped(int section, const R* in, R (*def)(), bool& changed)
{
    // Reset first so every early return reports that nothing was written.
    changed = false;
    if (!in)
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    R before = def();
    bool failed = false;
    load(section, before, &failed);
    // A read failure skips the comparison and forces a write. With no stored row the defaults
    // stand in, so setting a record equal to the defaults on an empty section writes nothing.
    if (!failed && valuesOf(before) == valuesOf(*in))
        return SVC_OK;
    changed = true;
    // changed stays true even when save fails, so configChanged logs the failure.
    return save(section, *in) ? SVC_OK : SVC_ERR_SYSTEM;
}

QMutex g_customizedMutex;
// When set, replaces the built-in customisation returned by customized(); guarded by
// g_customizedMutex.
std::unique_ptr<CCustomizedInfo> g_customizedOverride;

CCustomizedInfo customized()
{
    {
        // Only the override check is locked; the fixed record below touches no shared state.
        QMutexLocker lock(&g_customizedMutex);
        if (g_customizedOverride)
            return *g_customizedOverride;
    }
    // The built-in customisation, built fresh on each call with its texts, two languages and
    // feature flags as set here.
    CCustomizedInfo c;
    c.strProductName = "Quorvex";
    c.strVersion = "V1.0.0";
    c.strCopyright = "Copyright (C) 2026 Quorvex. All rights reserved.";
    c.strCopyrightUrl = "https://www.quorvex.example/";
    c.bShowMobileApp = 0;
    c.languages = {{"Chs", "简体中文"}, {"Eng", "English"}};
    c.strRegion = "Eng";
    c.nUserManual = 1;
    c.nCustomerService = 0;
    c.nCloudDevice = 1;
    c.nNetKeyboard = 1;
    c.strDdnsName = "QuorvexDDNS";
    c.smartEncodeName = "Smart Encoding";
    return c;
}

// Section 901 from the store file without opening the store (the service is not started yet).
std::string readLanguageBeforeStart()
{
    // Starts from the default code, which is returned unchanged when the file, its row or the
    // row's code key is missing.
    LangRecord rec = defLang();
    const QString path = dataDir() + QStringLiteral("quorvex.db");
    if (!QFileInfo::exists(path))
        return rec.code;
    // A connection name per thread keeps concurrent callers from sharing or removing one another's
    // connection.
    const QString name = QStringLiteral("svc-language-%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    {
        // Scoped so the database handle and query are destroyed before removeDatabase, as Qt
        // requires of a connection being removed.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        // Read-only opening leaves the file untouched for the store that opens it later.
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (d.open()) {
            QSqlQuery q(d);
            q.prepare(QStringLiteral("SELECT data FROM config_sections WHERE section = ?"));
            q.addBindValue(static_cast<int>(SYS_CFG_LANGUAGE));
            if (q.exec() && q.next()) {
                FromJson v{QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object()};
                fields(rec, v);
            }
            d.close();
        }
    }
    // Runs even when opening failed, so the connection name never stays registered.
    QSqlDatabase::removeDatabase(name);
    return rec.code;
}

// Seed of a new store: the eleven sections of archiveSections, each with its defaults, plus the
// demo tone files the alarm defaults point to. The save results are not checked.
SeedRegistrar g_seed("config", 1, []() {
    save(0, defVideo());
    save(1, defAudio());
    save(2, defSnapshot());
    save(3, defRecord());
    save(100, defStartup());
    save(101, defComm());
    save(102, defLog());
    writeDemoTones();
    save(200, defAlarm());
    save(201, defService());
    save(202, defEmail());
    save(901, defLang());
});

template <class R> int resetTo(int section, R (*def)(), bool& changed)
{
    // Resetting goes through setTyped with the defaults as input, so a section already at its
    // defaults is neither written nor logged.
    const R p = def();
    return setTyped(section, &p, def, changed);
}

// The section back to its defaults (the alarm section is not handled here).
int resetTyped(int section, bool& changed)
{
    // Only the sections listed here can be reset this way; the language section and any other
    // number give SVC_ERR_INVALID_PARAM.
    changed = false;
    switch (section) {
    case SYS_CFG_VIDEO: return resetTo(section, defVideo, changed);
    case SYS_CFG_AUDIO: return resetTo(section, defAudio, changed);
    case SYS_CFG_SNAPSHOT: return resetTo(section, defSnapshot, changed);
    case SYS_CFG_RECORD: return resetTo(section, defRecord, changed);
    case SYS_CFG_STARTUP: return resetTo(section, defStartup, changed);
    case SYS_CFG_COMM: return resetTo(section, defComm, changed);
    case SYS_CFG_LOG: return resetTo(section, defLog, changed);
    case SYS_CFG_SERVICE: return resetTo(section, defService, changed);
    case SYS_CFG_EMAIL: return resetTo(section, defEmail, changed);
    default: return SVC_ERR_INVALID_PARAM;
    }
}

// Configuration records of the operation log (templates 102-113 by section); a stored change
// of the log section applies its retention at once.
int configLogged(int section, int result)
{
    // The template follows the section; a section without one, such as the customisation section,
    // returns result with no log row.
    int code = -1;
    switch (section) {
    case SYS_CFG_VIDEO: code = 102; break;
    case SYS_CFG_AUDIO: code = 103; break;
    case SYS_CFG_SNAPSHOT: code = 104; break;
    case SYS_CFG_RECORD: code = 105; break;
    case SYS_CFG_STARTUP: code = 106; break;
    case SYS_CFG_COMM: code = 107; break;
    case SYS_CFG_LOG: code = 108; break;
    case SYS_CFG_ALARM: code = 109; break;
    case SYS_CFG_SERVICE: code = 110; break;
    case SYS_CFG_EMAIL: code = 111; break;
    case SYS_CFG_LANGUAGE: code = 113; break;
    default: return result;
    }
    // Retention runs only after a successful write of the log section, and before the log row is
    // written.
    if (section == SYS_CFG_LOG && result == SVC_OK)
        oplog::applyRetention();
    oplog::write(oplog::TypeConfig, oplog::ModConfig, code, result);
    return result;
}

// A row for a stored change or a failure; none when the values were stored already.
int configChanged(int section, int result, bool changed)
{
    // Example: setting values equal to the stored ones gives changed false and SVC_OK, so no row
    // is written; a refused or failed set is always logged.
    return changed || result != SVC_OK ? configLogged(section, result) : result;
}

// Value checks of an imported record, section by section.
bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool oneOf(int32_t v, std::initializer_list<int32_t> values)
{
    for (int32_t x : values)
        if (v == x)
            return true;
    return false;
}
bool valid(const CVideoParam& r)
{
    // These ranges and value sets are applied only by checkTyped on import; records set through
    // SetSysConfig are not checked against them.
    return inRange(r.nProcessMode, 0, 3) && inRange(r.nDisplayMode, 0, 2) && inRange(r.nStreamProtocol, 0, 1)
        && inRange(r.nGpuMode, 0, 1) && inRange(r.nVcaRule, 0, 1) && inRange(r.nShortPtzCtrl, 0, 1)
        && inRange(r.nStreamPolicy, 0, 1);
}
bool valid(const CAudioParam& r) { return oneOf(r.encodeType, {0, 1, 2, 6}) && inRange(r.sampleRate, 0, 1); }
bool valid(const CSnapshotParam& r)
{
    return inRange(r.nSnapFormat, 0, 1) && inRange(r.nSnapCount, 0, 10) && inRange(r.nSnapInterval, 0, 10)
        && inRange(r.nSnapMode, 0, 1);
}
bool valid(const CRecordParam& r)
{
    return inRange(r.nLocalFormat, -1, 1) && inRange(r.nLocalFormat2, -1, 1) && inRange(r.nDownloadFormat, -1, 1)
        && inRange(r.nDownloadFormat2, -1, 1) && inRange(r.nDownloadSpeed, 0, 2) && r.nReserved == 0;
}
bool valid(const CStartupParam& r)
{
    return inRange(r.nAutoLogin, 0, 1) && inRange(r.nSavePassword, 0, 1) && inRange(r.nServerPort, 0, 65535)
        && inRange(r.nSystemAutoLogin, 0, 1) && inRange(r.nLoginMode, 0, 1) && inRange(r.nCloudArea, 0, 1);
}
bool valid(const CCommParam& r)
{
    // dataBits 0 is accepted alongside 5 to 8, as are baud rate 0 and port number -1.
    return inRange(r.comNum, -1, 2) && oneOf(r.baudRate, {0, 1200, 2400, 4800, 9600, 19200})
        && (r.dataBits == 0 || inRange(r.dataBits, 5, 8)) && inRange(r.protocol, 0, 1);
}
bool valid(const CLogParam& r) { return inRange(r.opLogPeriod, 0, 3) && inRange(r.alarmLogPeriod, 0, 3); }
bool valid(const CAlarmParam& r)
{
    return inRange(r.nEnableSound, 0, 1) && inRange(r.nPlayBeforeSec, 0, 86400) && inRange(r.nPlayAfterSec, 0, 86400)
        && inRange(r.nSoundMode, -1, 1) && oneOf(r.nRepeatTimes, {-1, 1, 3, 5, 10});
}
bool valid(const CServiceParam& r)
{
    return inRange(r.enableSync, 0, 1) && oneOf(r.syncInterval, {0, 5, 15, 30, 60, 120, 240, 480, 720, 1440});
}
bool valid(const CEmailParam& r)
{
    return inRange(r.nPort, 0, 65535) && inRange(r.nEnableSsl, 0, 1) && inRange(r.nUseAuth, 0, 1);
}
bool valid(const LangRecord& r)
{
    // A language code is 1 to 16 ASCII letters; "Eng" passes, "zh-CN" fails on the hyphen.
    if (r.code.empty() || r.code.size() > 16)
        return false;
    for (char c : r.code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

template <class R> bool exportTyped(int section, R rec, QJsonObject& out)
{
    // Defaults overlaid with the stored row; a read failure leaves the defaults, and the export
    // still reports success.
    load(section, rec);
    ToPlainJson v;
    fields(rec, v);
    out = v.o;
    return true;
}

template <class R> bool checkTyped(const QJsonObject& in, QJsonObject& out)
{
    // A default-constructed record, not the section's defaults: every field must come from the
    // entry, since StrictJson refuses any missing one.
    R rec;
    StrictJson strict{in};
    fields(rec, strict);
    if (!strict.ok || !valid(rec))
        return false;
    // The output is rebuilt from the parsed record, so unknown keys in the entry are dropped and
    // values come out in their checked types.
    ToPlainJson v;
    fields(rec, v);
    out = v.o;
    return true;
}

template <class R> QStringList secretsOf()
{
    R rec;
    SecretNames v;
    fields(rec, v);
    return v.names;
}

// GPU abilities reported by SetGpuMode; both start at 1 and change only through setGpuAbility.
QAtomicInt g_gpuH264(1), g_gpuH265(1);

} // namespace

namespace config {

const QList<int>& archiveSections()
{
    // Function-local static, built once on first use.
    static const QList<int> sections{0, 1, 2, 3, 100, 101, 102, 200, 201, 202, 901};
    return sections;
}

// Fields not stored come from each section's defaults; the customisation section and unknown
// numbers give false.
bool exportSection(int section, QJsonObject& out)
{
    switch (section) {
    case SYS_CFG_VIDEO: return exportTyped(section, defVideo(), out);
    case SYS_CFG_AUDIO: return exportTyped(section, defAudio(), out);
    case SYS_CFG_SNAPSHOT: return exportTyped(section, defSnapshot(), out);
    case SYS_CFG_RECORD: return exportTyped(section, defRecord(), out);
    case SYS_CFG_STARTUP: return exportTyped(section, defStartup(), out);
    case SYS_CFG_COMM: return exportTyped(section, defComm(), out);
    case SYS_CFG_LOG: return exportTyped(section, defLog(), out);
    case SYS_CFG_ALARM: return exportTyped(section, defAlarm(), out);
    case SYS_CFG_SERVICE: return exportTyped(section, defService(), out);
    case SYS_CFG_EMAIL: return exportTyped(section, defEmail(), out);
    case SYS_CFG_LANGUAGE: return exportTyped(section, defLang(), out);
    default: return false;
    }
}

// Validation only, nothing is stored; out receives the normalized entry for the caller to use.
bool checkSection(int section, const QJsonObject& in, QJsonObject& out)
{
    switch (section) {
    case SYS_CFG_VIDEO: return checkTyped<CVideoParam>(in, out);
    case SYS_CFG_AUDIO: return checkTyped<CAudioParam>(in, out);
    case SYS_CFG_SNAPSHOT: return checkTyped<CSnapshotParam>(in, out);
    case SYS_CFG_RECORD: return checkTyped<CRecordParam>(in, out);
    case SYS_CFG_STARTUP: return checkTyped<CStartupParam>(in, out);
    case SYS_CFG_COMM: return checkTyped<CCommParam>(in, out);
    case SYS_CFG_LOG: return checkTyped<CLogParam>(in, out);
    case SYS_CFG_ALARM: return checkTyped<CAlarmParam>(in, out);
    case SYS_CFG_SERVICE: return checkTyped<CServiceParam>(in, out);
    case SYS_CFG_EMAIL: return checkTyped<CEmailParam>(in, out);
    case SYS_CFG_LANGUAGE: return checkTyped<LangRecord>(in, out);
    default: return false;
    }
}

// Only the start-up and email records have password fields; every other section gives an empty
// list.
QStringList secretFields(int section)
{
    switch (section) {
    case SYS_CFG_STARTUP: return secretsOf<CStartupParam>();
    case SYS_CFG_EMAIL: return secretsOf<CEmailParam>();
    default: return {};
    }
}

// Writes the start-up record directly, with no permission check, no comparison and no log row.
bool storeStartup(const CStartupParam& param)
{
    return save(SYS_CFG_STARTUP, param);
}

void setGpuAbility(int h264, int h265)
{
    g_gpuH264 = h264;
    g_gpuH265 = h265;
}

void resetTestState()
{
    // Restores only the GPU flags to their initial values.
    setGpuAbility(1, 1);
}

} // namespace config

void setCustomizedOverride(const CCustomizedInfo* info)
{
    QMutexLocker lock(&g_customizedMutex);
    // The record is copied, so the caller's object need not outlive the call; null removes the
    // override.
    g_customizedOverride.reset(info ? new CCustomizedInfo(*info) : nullptr);
}

CEmailParam emailSettings()
{
    // Defaults when the store is closed or the row is unreadable.
    CEmailParam rec = defEmail();
    if (Store::isOpen())
        load(SYS_CFG_EMAIL, rec);
    return rec;
}

} // namespace svc

using namespace svc;

// The void pointer is cast by section number alone, so the caller must pass the record type
// matching the section; the typed overloads then check the section again.
int CServiceManager::GetSysConfig(int section, void* record)
{
    switch (section) {
    case SYS_CFG_VIDEO: return GetSysConfig(section, static_cast<CVideoParam*>(record));
    case SYS_CFG_AUDIO: return GetSysConfig(section, static_cast<CAudioParam*>(record));
    case SYS_CFG_SNAPSHOT: return GetSysConfig(section, static_cast<CSnapshotParam*>(record));
    case SYS_CFG_RECORD: return GetSysConfig(section, static_cast<CRecordParam*>(record));
    case SYS_CFG_STARTUP: return GetSysConfig(section, static_cast<CStartupParam*>(record));
    case SYS_CFG_COMM: return GetSysConfig(section, static_cast<CCommParam*>(record));
    case SYS_CFG_LOG: return GetSysConfig(section, static_cast<CLogParam*>(record));
    case SYS_CFG_ALARM: return GetSysConfig(section, static_cast<CAlarmParam*>(record));
    case SYS_CFG_SERVICE: return GetSysConfig(section, static_cast<CServiceParam*>(record));
    case SYS_CFG_EMAIL: return GetSysConfig(section, static_cast<CEmailParam*>(record));
    case SYS_CFG_CUSTOMIZED: return GetSysConfig(section, static_cast<CCustomizedInfo*>(record));
    case SYS_CFG_LANGUAGE: return GetSysConfig(section, static_cast<std::string*>(record));
    // Unknown sections are still traced before being refused.
    default: SVC_ENTER("GetSysConfig", section); return SVC_ERR_INVALID_PARAM;
    }
}

// Same casting rule as GetSysConfig: the section number alone chooses the record type.
int CServiceManager::SetSysConfig(int section, void* record)
{
    switch (section) {
    case SYS_CFG_VIDEO: return SetSysConfig(section, static_cast<CVideoParam*>(record));
    case SYS_CFG_AUDIO: return SetSysConfig(section, static_cast<CAudioParam*>(record));
    case SYS_CFG_SNAPSHOT: return SetSysConfig(section, static_cast<CSnapshotParam*>(record));
    case SYS_CFG_RECORD: return SetSysConfig(section, static_cast<CRecordParam*>(record));
    case SYS_CFG_STARTUP: return SetSysConfig(section, static_cast<CStartupParam*>(record));
    case SYS_CFG_COMM: return SetSysConfig(section, static_cast<CCommParam*>(record));
    case SYS_CFG_LOG: return SetSysConfig(section, static_cast<CLogParam*>(record));
    case SYS_CFG_ALARM: return SetSysConfig(section, static_cast<CAlarmParam*>(record));
    case SYS_CFG_SERVICE: return SetSysConfig(section, static_cast<CServiceParam*>(record));
    case SYS_CFG_EMAIL: return SetSysConfig(section, static_cast<CEmailParam*>(record));
    case SYS_CFG_CUSTOMIZED: return SetSysConfig(section, static_cast<CCustomizedInfo*>(record));
    case SYS_CFG_LANGUAGE: return SetSysConfig(section, static_cast<std::string*>(record));
    default: SVC_ENTER("SetSysConfig", section); return SVC_ERR_INVALID_PARAM;
    }
}

// Generates the typed get and set pair for a plain section. Reading needs no permission. Setting
// refuses a wrong section, logs any permission refusal, then stores through setTyped and logs only
// a real change or a failure. A null record passes the permission check and then fails in
// setTyped, which is logged as a failure.
#define SVC_CONFIG_PAIR(Type, Sect, Def)                                   \
    int CServiceManager::GetSysConfig(int section, Type* r)                \
    {                                                                      \
        SVC_ENTER("GetSysConfig", section);                                \
        if (section != (Sect))                                             \
            return SVC_ERR_INVALID_PARAM;                                  \
        return getTyped(section, r, Def);                                  \
    }                                                                      \
    int CServiceManager::SetSysConfig(int section, Type* r)                \
    {                                                                      \
        SVC_ENTER("SetSysConfig", section);                                \
        if (section != (Sect))                                             \
            return SVC_ERR_INVALID_PARAM;                                  \
        if (const int refused = writeAllowed(section))                     \
            return configLogged(section, refused);                         \
        bool changed = false;                                              \
        const int rc = setTyped(section, r, Def, changed);                 \
        return configChanged(section, rc, changed);                        \
    }

SVC_CONFIG_PAIR(CVideoParam, SYS_CFG_VIDEO, defVideo)
SVC_CONFIG_PAIR(CAudioParam, SYS_CFG_AUDIO, defAudio)
SVC_CONFIG_PAIR(CSnapshotParam, SYS_CFG_SNAPSHOT, defSnapshot)
SVC_CONFIG_PAIR(CRecordParam, SYS_CFG_RECORD, defRecord)
SVC_CONFIG_PAIR(CStartupParam, SYS_CFG_STARTUP, defStartup)
SVC_CONFIG_PAIR(CCommParam, SYS_CFG_COMM, defComm)
SVC_CONFIG_PAIR(CLogParam, SYS_CFG_LOG, defLog)
SVC_CONFIG_PAIR(CServiceParam, SYS_CFG_SERVICE, defService)
SVC_CONFIG_PAIR(CEmailParam, SYS_CFG_EMAIL, defEmail)

int CServiceManager::GetSysConfig(int section, CAlarmParam* r)
{
    SVC_ENTER("GetSysConfig", section);
    if (section != SYS_CFG_ALARM)
        return SVC_ERR_INVALID_PARAM;
    return getTyped(section, r, defAlarm);
}

int CServiceManager::SetSysConfig(int section, CAlarmParam* r)
{
    SVC_ENTER("SetSysConfig", section);
    if (section != SYS_CFG_ALARM || !r)
        return SVC_ERR_INVALID_PARAM;
    // The stored record is read before the permission check because alarmWriteAllowed compares
    // against it; a read failure leaves the defaults in its place.
    CAlarmParam before = defAlarm();
    load(SYS_CFG_ALARM, before);
    if (const int refused = alarmWriteAllowed(before, *r))
        return configLogged(section, refused);
    bool changed = false;
    const int rc = setTyped(section, r, defAlarm, changed);
    // The sound switch is reported to every sound observer when it changes.
    if (rc == SVC_OK && changed && before.nEnableSound != r->nEnableSound)
        alarmSoundEvents().raise(0, r->nEnableSound);
    return configChanged(section, rc, changed);
}

int CServiceManager::GetSysConfig(int section, CCustomizedInfo* r)
{
    SVC_ENTER("GetSysConfig", section);
    // Customisation is read without a store or permission, from the override or the built-in
    // record.
    if (section != SYS_CFG_CUSTOMIZED || !r)
        return SVC_ERR_INVALID_PARAM;
    *r = customized();
    return SVC_OK;
}

int CServiceManager::SetSysConfig(int section, CCustomizedInfo*)
{
    SVC_ENTER("SetSysConfig", section);
    return SVC_ERR_NOT_SUPPORTED;   // the build's customisation is read only
}

int CServiceManager::GetSysConfig(int section, std::string* r)
{
    SVC_ENTER("GetSysConfig", section);
    if (section != SYS_CFG_LANGUAGE || !r)
        return SVC_ERR_INVALID_PARAM;
    LangRecord rec;
    // The client reads the language before it starts the service: read the stored file then.
    if (!Store::isOpen()) {
        *r = readLanguageBeforeStart();
        return SVC_OK;
    }
    // With the store open, the stored code or the default is returned through rec.
    const int rc = getTyped(section, &rec, defLang);
    if (rc == SVC_OK)
        *r = rec.code;
    return rc;
}

int CServiceManager::SetSysConfig(int section, std::string* r)
{
    SVC_ENTER("SetSysConfig", section);
    // The code is stored as given; the letter check of valid() applies only on import.
    if (section != SYS_CFG_LANGUAGE || !r)
        return SVC_ERR_INVALID_PARAM;
    const LangRecord rec{*r};
    bool changed = false;
    const int rc = setTyped(section, &rec, defLang, changed);
    return configChanged(section, rc, changed);
}

int CServiceManager::ResetSysConfig(int section)
{
    SVC_ENTER("ResetSysConfig", section);
    // A refusal is logged with the section's template, as for a set.
    if (const int refused = writeAllowed(section))
        return configLogged(section, refused);
    // The alarm reset goes through the full alarm setter: defaults that differ beyond the sound
    // switch need permission 32, and a switch change raises the sound event.
    if (section == SYS_CFG_ALARM) {
        CAlarmParam p = defAlarm();
        return SetSysConfig(section, &p);   // logs the change itself
    }
    bool changed = false;
    const int rc = resetTyped(section, changed);
    return configChanged(section, rc, changed);
}

int CServiceManager::SessionSaveLoginParam(const CStartupParam& param)
{
    SVC_ENTER("SessionSaveLoginParam", param.nLoginMode, param.nAutoLogin, param.nSavePassword);
    // Only a login is needed here, not the client-configuration permission that SetSysConfig asks
    // for the start-up section.
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    CStartupParam rec = defStartup();
    bool failed = false;
    // A failed read aborts rather than writing defaults over the system login fields kept below.
    load(SYS_CFG_STARTUP, rec, &failed);
    if (failed)
        return SVC_ERR_SYSTEM;
    // The dialog's own fields; automatic login to the system stays as configured.
    rec.nAutoLogin = param.nAutoLogin;
    rec.nSavePassword = param.nSavePassword;
    rec.strServerAddress = param.strServerAddress;
    rec.nServerPort = param.nServerPort;
    rec.strLoginUserName = param.strLoginUserName;
    rec.strLoginPassword = param.strLoginPassword;
    rec.nLoginMode = param.nLoginMode;
    rec.nCloudArea = param.nCloudArea;
    rec.strCloudUserName = param.strCloudUserName;
    rec.strCloudPassword = param.strCloudPassword;
    rec.strCloudDevice = param.strCloudDevice;
    // Saved without comparison and without a log row.
    return save(SYS_CFG_STARTUP, rec) ? SVC_OK : SVC_ERR_SYSTEM;
}

int CServiceManager::SetGpuMode(int mode, tagGpuAbleState& state)
{
    // mode is only traced; it changes nothing.
    SVC_ENTER("SetGpuMode", mode);
    // No GPU is used: the answer only reports the abilities.
    state.nH264Able = svc::g_gpuH264;
    state.nH265Able = svc::g_gpuH265;
    return SVC_OK;
}
