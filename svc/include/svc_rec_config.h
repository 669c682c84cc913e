/*
 * Records of the system configuration sections read and written through GetSysConfig and
 * SetSysConfig, one class per section as its trailing comment says, plus the GPU decode flags.
 * Each field's initializer is the value a fresh record holds before a section is read. Each
 * section record's operator== compares every field, reserved ones included, and operator!= is its
 * negation, so an edited copy can be compared with the stored one to detect a change.
 * CCustomizedInfo is read only and adds an accessor for the product name.
 */
#pragma once
// Records of the system configuration sections (GetSysConfig / SetSysConfig).
#include <map>
#include <string>
#include <cstdint>

class CVideoParam   // section 0
{
public:
    int32_t nProcessMode = 0;    // 0 short delay, 1 fluent, 3 ultra-low delay
    int32_t nDisplayMode = 0;    // 0 high quality, 1 normal, 2 auto
    int32_t nStreamProtocol = 1; // 0 UDP, 1 TCP
    int32_t nGpuMode = 0;
    int32_t nVcaRule = 0;
    int32_t nShortPtzCtrl = 1;
    int32_t nStreamPolicy = 0;   // 0 forwarding first, 1 direct connection first
    // All seven fields are compared, so a change to nGpuMode or nVcaRule alone also makes two
    // records unequal.
    bool operator==(const CVideoParam& o) const
    {
        return nProcessMode == o.nProcessMode && nDisplayMode == o.nDisplayMode && nStreamProtocol == o.nStreamProtocol
            && nGpuMode == o.nGpuMode && nVcaRule == o.nVcaRule && nShortPtzCtrl == o.nShortPtzCtrl
            && nStreamPolicy == o.nStreamPolicy;
    }
    bool operator!=(const CVideoParam& o) const { return !(*this == o); }
};

class CAudioParam   // section 1
{
public:
    // Defaults to G.711U at 8 kHz; codes 3 to 5 have no name here.
    int32_t encodeType = 2;   // 1 G.711A, 2 G.711U, 6 AAC-LC
    int32_t sampleRate = 0;   // 0 8 kHz, 1 16 kHz
    bool operator==(const CAudioParam& o) const { return encodeType == o.encodeType && sampleRate == o.sampleRate; }
    bool operator!=(const CAudioParam& o) const { return !(*this == o); }
};

class CSnapshotParam   // section 2
{
public:
    int32_t nSnapFormat = 1;    // 0 BMP, 1 JPEG
    int32_t nSnapCount = 3;     // 2-10
    int32_t nSnapInterval = 1;  // 1-10 s
    int32_t nSnapMode = 0;      // 0 auto, 1 manual
    // Because the folder ends with "/", a file name can be appended directly; comparison is exact,
    // so the same path with and without the slash counts as a change.
    std::string strSnapPath;    // folder, trailing "/"
    bool operator==(const CSnapshotParam& o) const
    {
        return nSnapFormat == o.nSnapFormat && nSnapCount == o.nSnapCount && nSnapInterval == o.nSnapInterval
            && nSnapMode == o.nSnapMode && strSnapPath == o.strSnapPath;
    }
    bool operator!=(const CSnapshotParam& o) const { return !(*this == o); }
};

class CRecordParam   // section 3
{
public:
    int32_t nLocalFormat = 0;     // 0 mp4, 1 ts
    int32_t nLocalFormat2 = 0;
    int32_t nDownloadFormat = 0;  // 0 mp4, 1 ts
    int32_t nDownloadFormat2 = 0;
    int32_t nDownloadSpeed = 0;   // tagDownloadSpeed
    int32_t nReserved = 0;
    std::string strLocalPath;
    std::string strDownloadPath;
    // Both paired format fields and nReserved take part in equality, so a change to any of them
    // makes the records unequal.
    bool operator==(const CRecordParam& o) const
    {
        return nLocalFormat == o.nLocalFormat && nLocalFormat2 == o.nLocalFormat2 && nDownloadFormat == o.nDownloadFormat
            && nDownloadFormat2 == o.nDownloadFormat2 && nDownloadSpeed == o.nDownloadSpeed && nReserved == o.nReserved
            && strLocalPath == o.strLocalPath && strDownloadPath == o.strDownloadPath;
    }
    bool operator!=(const CRecordParam& o) const { return !(*this == o); }
};

class CStartupParam   // section 100
{
public:
    int32_t nAutoLogin = 0;
    int32_t nSavePassword = 0;
    std::string strServerAddress;
    int32_t nServerPort = 0;
    std::string strLoginUserName;
    std::string strLoginPassword;
    int32_t nSystemAutoLogin = 0;
    std::string strSystemUserName;
    std::string strSystemPassword;
    // The record keeps the server and the cloud fields side by side, so switching the mode leaves
    // the other set's values in place.
    int32_t nLoginMode = 0;    // 0 server, 1 cloud
    int32_t nCloudArea = 0;    // 0 China, 1 international
    std::string strCloudUserName;
    std::string strCloudPassword;
    std::string strCloudDevice;
    // All fourteen fields are compared, passwords included, so a changed saved password alone
    // makes two records unequal.
    bool operator==(const CStartupParam& o) const
    {
        return nAutoLogin == o.nAutoLogin && nSavePassword == o.nSavePassword && strServerAddress == o.strServerAddress
            && nServerPort == o.nServerPort && strLoginUserName == o.strLoginUserName
            && strLoginPassword == o.strLoginPassword && nSystemAutoLogin == o.nSystemAutoLogin
            && strSystemUserName == o.strSystemUserName && strSystemPassword == o.strSystemPassword
            && nLoginMode == o.nLoginMode && nCloudArea == o.nCloudArea && strCloudUserName == o.strCloudUserName
            && strCloudPassword == o.strCloudPassword && strCloudDevice == o.strCloudDevice;
    }
    bool operator!=(const CStartupParam& o) const { return !(*this == o); }
};

class CCommParam   // section 101
{
public:
    int32_t comNum = -1;
    int32_t baudRate = 9600;
    int32_t dataBits = 8;
    int32_t protocol = 0;
    bool operator==(const CCommParam& o) const
    {
        return comNum == o.comNum && baudRate == o.baudRate && dataBits == o.dataBits && protocol == o.protocol;
    }
    bool operator!=(const CCommParam& o) const { return !(*this == o); }
};

class CLogParam   // section 102
{
public:
    // The default 1 keeps 30 days; alarmLogPeriod shares the default 1, but its codes are not
    // listed here.
    int32_t opLogPeriod = 1;     // 0 10 days, 1 30, 2 60, 3 permanent
    int32_t alarmLogPeriod = 1;
    bool operator==(const CLogParam& o) const { return opLogPeriod == o.opLogPeriod && alarmLogPeriod == o.alarmLogPeriod; }
    bool operator!=(const CLogParam& o) const { return !(*this == o); }
};

class CAlarmParam   // section 200
{
public:
    int32_t nEnableSound = 1;
    // The only 64-bit field among the sections; it still takes part in equality.
    int64_t nReserved = 0;
    int32_t nPlayBeforeSec = 10;
    int32_t nPlayAfterSec = 30;
    std::string strSoundFile;
    int32_t nSoundMode = 0;       // 1 text to speech, 0 local file
    int32_t nRepeatTimes = 1;     // 1, 3, 5, 10
    std::string strAlarmInputSound;
    std::string strDeviceOfflineSound;
    std::string strTamperingSound;
    std::string strMotionSound;
    std::string strOtherAlarmSound;
    // All twelve fields are compared, including the five per-alarm sound paths.
    bool operator==(const CAlarmParam& o) const
    {
        return nEnableSound == o.nEnableSound && nReserved == o.nReserved && nPlayBeforeSec == o.nPlayBeforeSec
            && nPlayAfterSec == o.nPlayAfterSec && strSoundFile == o.strSoundFile && nSoundMode == o.nSoundMode
            && nRepeatTimes == o.nRepeatTimes && strAlarmInputSound == o.strAlarmInputSound
            && strDeviceOfflineSound == o.strDeviceOfflineSound && strTamperingSound == o.strTamperingSound
            && strMotionSound == o.strMotionSound && strOtherAlarmSound == o.strOtherAlarmSound;
    }
    bool operator!=(const CAlarmParam& o) const { return !(*this == o); }
};

class CServiceParam   // section 201
{
public:
    int32_t enableSync = 0;
    int32_t syncInterval = 60;   // minutes
    int32_t nReserved = 0;
    std::string strReserved1;
    std::string strReserved2;
    std::string strReserved3;
    std::string strReserved4;
    // nReserved and the four reserved strings take part in equality, so a change to any of them
    // counts as a change of the section.
    bool operator==(const CServiceParam& o) const
    {
        return enableSync == o.enableSync && syncInterval == o.syncInterval && nReserved == o.nReserved
            && strReserved1 == o.strReserved1 && strReserved2 == o.strReserved2 && strReserved3 == o.strReserved3
            && strReserved4 == o.strReserved4;
    }
    bool operator!=(const CServiceParam& o) const { return !(*this == o); }
};

class CEmailParam   // section 202
{
public:
    std::string strSmtpServer;
    // 25 is the standard SMTP port.
    int32_t nPort = 25;
    int32_t nEnableSsl = 0;
    // When non-zero, strUserName and strPassword must both be given, the case SVC_ERR_MAIL_AUTH
    // names; an unusable strSmtpServer matches SVC_ERR_MAIL_SERVER, and a recipient that is no
    // mail address matches SVC_ERR_MAIL_RECIPIENT.
    int32_t nUseAuth = 0;
    std::string strUserName;
    std::string strPassword;
    std::string strSender;
    // Up to three recipients, each in its own field; equality compares them by position, so
    // swapping two recipients counts as a change.
    std::string strRecipient1;
    std::string strRecipient2;
    std::string strRecipient3;
    bool operator==(const CEmailParam& o) const
    {
        return strSmtpServer == o.strSmtpServer && nPort == o.nPort && nEnableSsl == o.nEnableSsl
            && nUseAuth == o.nUseAuth && strUserName == o.strUserName && strPassword == o.strPassword
            && strSender == o.strSender && strRecipient1 == o.strRecipient1 && strRecipient2 == o.strRecipient2
            && strRecipient3 == o.strRecipient3;
    }
    bool operator!=(const CEmailParam& o) const { return !(*this == o); }
};

// What the GPU can decode (SetGpuMode): 1 able.
struct tagGpuAbleState
{
    // Unlike the section records this has no equality operators; each flag is 1 when the GPU can
    // decode that format.
    int32_t nH264Able = 0;
    int32_t nH265Able = 0;
};

class CCustomizedInfo   // section 900, read only
{
public:
    std::string strProductName;
    std::string strVersion;
    std::string strCopyright;
    std::string strCopyrightUrl;
    int32_t bShowMobileApp = 0;
    // A std::map orders entries by key, so the languages come out sorted by code, not in insertion
    // order, and a repeated code replaces the earlier name.
    std::map<std::string, std::string> languages;   // code -> name, visited in code order
    std::string strRegion;
    int32_t nUserManual = 1;        // 0 hide, 1 button and menu
    int32_t nCustomerService = 0;   // 0 shows the service button
    // Only the value 1 shows the page, so e.g. 2 hides it just as 0 does.
    int32_t nCloudDevice = 1;       // exactly 1 shows the page
    int32_t nNetKeyboard = 1;
    std::string strDdnsName;
    std::string smartEncodeName;

    // Returns a reference to strProductName rather than a field of its own; it is valid only while
    // this record lives and follows any change to strProductName.
    const std::string& strClientName() const { return strProductName; }

    // Compares every field, the language map entry by entry in code order.
    bool operator==(const CCustomizedInfo& o) const
    {
        return strProductName == o.strProductName && strVersion == o.strVersion && strCopyright == o.strCopyright
            && strCopyrightUrl == o.strCopyrightUrl && bShowMobileApp == o.bShowMobileApp && languages == o.languages
            && strRegion == o.strRegion && nUserManual == o.nUserManual && nCustomerService == o.nCustomerService
            && nCloudDevice == o.nCloudDevice && nNetKeyboard == o.nNetKeyboard && strDdnsName == o.strDdnsName
            && smartEncodeName == o.smartEncodeName;
    }
    bool operator!=(const CCustomizedInfo& o) const { return !(*this == o); }
};
