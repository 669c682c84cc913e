#pragma once
// The service library: one singleton with the operations of every family.
// Operations return 0 on success, else a result code, unless said otherwise.
#include <list>
#include <string>
#include "svc_types.h"
#include "svc_enums.h"
#include "svc_errors.h"
#include "svc_rec_common.h"
#include "svc_rec_config.h"
#include "svc_rec_session.h"
#include "IObserver.h"

class QString;

class CServiceManager
{
public:
    // ---- lifecycle ------------------------------------------------------------------------
    static CServiceManager* GetInstance();
    static void DelInstance();
    int StartupService();
    int CleanupService();
    int TakeImportCfgEffect();
    bool IsStarted() const;

    // ---- logging --------------------------------------------------------------------------
    void SysLog(long long pid, unsigned long long tid, int level, const char* file, int line, const std::string& text);
    void SysLog(long long pid, unsigned long long tid, int level, const char* file, int line, const QString& text);
    void SysLog(long long pid, unsigned long long tid, int level, const char* file, int line, const char* text);

    // ---- system configuration -------------------------------------------------------------
    // Whole records by section; see tagSysConfigSection for the record of each section.
    int GetSysConfig(int section, void* record);
    int SetSysConfig(int section, void* record);
    int ResetSysConfig(int section);
    int GetSysConfig(int section, CVideoParam* r);
    int GetSysConfig(int section, CAudioParam* r);
    int GetSysConfig(int section, CSnapshotParam* r);
    int GetSysConfig(int section, CRecordParam* r);
    int GetSysConfig(int section, CStartupParam* r);
    int GetSysConfig(int section, CCommParam* r);
    int GetSysConfig(int section, CLogParam* r);
    int GetSysConfig(int section, CAlarmParam* r);
    int GetSysConfig(int section, CServiceParam* r);
    int GetSysConfig(int section, CEmailParam* r);
    int GetSysConfig(int section, CCustomizedInfo* r);
    int GetSysConfig(int section, std::string* r);
    template <typename T> int GetSysConfig(int section, T& r) { return GetSysConfig(section, &r); }
    int SetSysConfig(int section, CVideoParam* r);
    int SetSysConfig(int section, CAudioParam* r);
    int SetSysConfig(int section, CSnapshotParam* r);
    int SetSysConfig(int section, CRecordParam* r);
    int SetSysConfig(int section, CStartupParam* r);
    int SetSysConfig(int section, CCommParam* r);
    int SetSysConfig(int section, CLogParam* r);
    int SetSysConfig(int section, CAlarmParam* r);
    int SetSysConfig(int section, CServiceParam* r);
    int SetSysConfig(int section, CEmailParam* r);
    int SetSysConfig(int section, CCustomizedInfo* r);
    int SetSysConfig(int section, std::string* r);
    template <typename T> int SetSysConfig(int section, T& r) { return SetSysConfig(section, &r); }
    int QueryCpuUtilization(int& percent);

    // ---- event subscription ---------------------------------------------------------------
    int AttachServiceEvent(IObserver<CEventBean>* observer, tagEventGroup group);
    int AttachServiceEvent(IObserver<CEventBean>* observer, std::list<tagEventGroup>& groups);
    int DetachServiceEvent(IObserver<CEventBean>* observer, tagEventGroup group);
    int DetachServiceEvent(IObserver<CEventBean>* observer, std::list<tagEventGroup>& groups);
    int AlarmSoundAttachEvent(IObserver<int>* observer);
    int AlarmSoundDetachEvent(IObserver<int>* observer);

    // ---- session, users, permissions, capabilities ----------------------------------------
    // Interactive login on the configured server; automatic login on a given server.
    int SessionLogin(const char* user, const char* password, int reserved);
    int SessionLogin(const char* server, int port, const char* user, const char* password);
    int SessionLoginCloud(int area, const char* account, const char* password);
    int SessiongGetCloudDeviceInfo(std::list<CCloudDevBean>& devices);
    int SessionLoginCloudDev(CCloudDevBean& device);
    int SessionUnlock(const char* password);
    int SessionLogout();
    int SessionGetLoginStatus();   // 1 logged in, 0 not
    int SessionSetCallBack();
    int SubscribePushInfo();
    // The logged-in user; after a logout the last user until the next login. Never the password.
    int SessionQueryUserInfo(CUserBean& user);
    int SessionQueryUserPermission(int permission);   // 1 held, 0 not
    int GetUiCapability(tagUiCapability capability);  // non-zero offered
    int GetDevVersion(CDeviceVerInfo& info);
    // (end of session section)

    // ---- organisations and favourites -----------------------------------------------------
    // (end of organisations section)

    // ---- devices and channels -------------------------------------------------------------
    // (end of devices section)

    // ---- video: screens, live, playback, searches, snapshots, audio -----------------------
    // (end of video section)

    // ---- PTZ and image --------------------------------------------------------------------
    // (end of PTZ section)

    // ---- views, patrols, history ----------------------------------------------------------
    // (end of views section)

    // ---- alarms ---------------------------------------------------------------------------
    // (end of alarms section)

    // ---- cloud account --------------------------------------------------------------------
    // (end of cloud section)

private:
    CServiceManager();
    ~CServiceManager();
    CServiceManager(const CServiceManager&) = delete;
    CServiceManager& operator=(const CServiceManager&) = delete;
};
