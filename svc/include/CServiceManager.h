#pragma once
// The service library: one singleton with the operations of every family.
// Operations return 0 on success, else a result code, unless said otherwise.
#include <list>
#include <map>
#include <set>
#include <string>
#include "svc_types.h"
#include "svc_enums.h"
#include "svc_errors.h"
#include "svc_rec_common.h"
#include "svc_rec_config.h"
#include "svc_rec_session.h"
#include "svc_rec_oplog.h"
#include "svc_rec_org.h"
#include "svc_rec_ptz.h"
#include "svc_rec_pane.h"
#include "svc_rec_video.h"
#include "svc_rec_view.h"
#include "svc_rec_alarm_type.h"
#include "svc_rec_alarm.h"
#include "svc_rec_alarm_cfg.h"
#include "svc_rec_alarm_host.h"
#include "svc_rec_recplan.h"
#include "svc_rec_passenger.h"
#include "svc_rec_face.h"
#include "svc_rec_vehicle.h"
#include "svc_rec_devcfg.h"
#include "svc_rec_cloud.h"
#include "svc_rec_access.h"
#include "svc_rec_keyboard.h"
#include "svc_rec_wall.h"
#include "svc_rec_download.h"
#include "svc_rec_emap.h"
#include "svc_rec_discovery.h"
#include "IObserver.h"

class QString;
class QRect;
class QRectF;
class QPoint;
class QPointF;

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
    // What StartupService found in the store: condition 0 sound, 1 damaged (moved aside to
    // keptAs, a new store made), 2 unusable (the start failed), 3 the write-ahead log was
    // damaged (moved aside to keptAs, changes since the last checkpoint missing), 4 the store
    // cannot be written (full disk, read-only file); folder is the data folder, reason SQLite's
    // or the file system's text.
    int GetStoreCondition(int& condition, std::string& folder, std::string& reason, std::string& keptAs);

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
    // Configuration archive: a ".zip" of the sections without any password; an import is
    // checked, staged and applied by TakeImportCfgEffect at the next start.
    int ExportSysConfig(const std::string& path);
    int ImportSysConfig(const std::string& path);
    // GPU drawing of video (mode 1 on); fills what the GPU can decode.
    int SetGpuMode(int mode, tagGpuAbleState& state);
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
    // The login dialog's memory of the last login in section 100: server and port, login
    // mode, Auto Login, Save Password, the user names and passwords, the service area and the
    // cloud device; the section's other fields stay. Needs a logged-in user; it is no change of
    // the configuration and writes no operation-log row.
    int SessionSaveLoginParam(const CStartupParam& param);
    int SessionGetLoginStatus();   // 1 logged in, 0 not
    int SessionSetCallBack();
    int SubscribePushInfo();
    // The logged-in user; after a logout the last user until the next login. Never the password.
    int SessionQueryUserInfo(CUserBean& user);
    int SessionQueryUserPermission(int permission);   // 1 held, 0 not
    int GetUiCapability(tagUiCapability capability);  // non-zero offered
    int GetDevVersion(CDeviceVerInfo& info);
    // (end of session section)

    // Users.
    // Every user with level and permissions; the password field holds a fixed marker, never
    // password data. Before login success and none.
    int UserQueryElement(std::list<CUserBean>& users);
    // ---- users administration: one user; add (writes the new id back), modify, delete all or
    // none. Changes need permission 29 (a user changing only the own password excepted) and
    // reach only users ranked below the logged-in user; password in CCommonUtil::Encrypt form,
    // or the marker to keep the stored one.
    int UserGetElement(long long userId, CUserBean& user);
    int UserAddElement(CUserBean& user);
    int UserModifyElement(CUserBean& user);
    int UserDelElements(std::list<long long>& userIds);
    // (end of users section)

    // ---- operation log: a query of the known clause forms over the log columns, the logged-in
    // user's visibility added; its hits (newest first) kept as that user's last query.
    // Malformed text answers 2. Before login 0 with count 0.
    int LogQueryElement(const char* where, unsigned int* count);
    // Up to count hits of the last query from offset (count 0: all of them).
    int LogGetElement(int offset, unsigned int count, std::list<CLogBean>& records);

    // ---- organisations and favourites -----------------------------------------------------
    // Child organisations of parent (0: the top level), in display order.
    int OrgGetOrgList(ORG_ID parent, std::list<COrgBean>& orgs);
    // Devices of an organisation (camera sub-devices of recorders are not listed).
    int OrgGetDevList(ORG_ID org, std::list<CDeviceBean>& devices);
    // Roots of the logical tree: 1 the organisation tree, others logical organisations.
    int OrgGetRootOrgList(std::list<ORG_ID>& roots);
    // One logical organisation or favourites folder.
    int OrgGetLogicOrgBean(ORG_ID id, COrgBean& org);
    // Logical sub-organisations or favourites sub-folders (kind is always 3).
    int OrgGetSubOrgList(ORG_ID id, std::list<COrgBean>& orgs, int kind);
    // The organisation of a device (or of a channel's device), or an organisation by id.
    int OrgGetOrgBean(long long id, COrgBean& org);
    // The favourites root; non-zero when there are no favourites.
    int GetCollectRoot(long long& root);
    // Creates a favourites folder below org.parentId and writes its id into org.
    int AddOrgInfo(COrgBean& org);
    // Renames a favourites folder.
    int ModifyOrgInfo(COrgBean org);
    // Deletes favourites folders; a folder holding folders is refused.
    int BatchDeleteOrgInfo(std::list<ORG_ID> ids);
    // Favourite channels of a folder.
    int AvAddChnsByOrg(ORG_ID folder, std::list<long long> channels);
    int AvDelChnsByOrg(ORG_ID folder, std::list<CHN_ID> channels);
    // Removes a channel from every favourites folder.
    int AvDelOneChn(CHN_ID channel);
    // (end of organisations section)

    // ---- devices and channels -------------------------------------------------------------
    // A device by id; a channel id or a group member id gives the channel's device.
    int DevGetElement(long long id, CDeviceBean& device);
    // The same read with the password left empty and nothing decrypted, whatever the session
    // holds: for callers that never use the password.
    int DevGetElementNoSecret(long long id, CDeviceBean& device);
    // A device by its device code, or by its serial (never for an empty text).
    int DevGetElement(std::string& codeOrSerial, CDeviceBean& device);
    // One channel; a device id gives the device's own channel.
    int GetChnInfo(long long id, CChannelBean& channel) const;
    // Appends the device's channels of one kind whose rights meet the use mask (0 or ~0: all).
    int DevGetChannelList(long long device, tagChannelType type, unsigned int use, std::list<CChannelBean>& channels) const;
    // The same for a logical organisation or a favourites folder.
    int DevGetLogicChannelList(long long org, tagChannelType type, unsigned int use, std::list<CChannelBean>& channels) const;
    // Re-reads a device's channels; the device's refresh state is 1 meanwhile.
    int DevRefreshElements(long long deviceId);

    // Device management. Changes need permission 28 (else 2026) and are reported on group 0:
    // 0 (A id, B status) on a status change, 34 (A id, B 1 when deleted) on add and delete,
    // 35 on every change, 94 when an added device passes the channel limit. Passwords are
    // stored encrypted; DevGetElement gives them only to a session holding permission 28.
    // Top-level devices of a tagDeviceType: 0 every class but decoders, 1 decoders.
    int DevGetDeviceList(int type, std::list<long long>& ids);
    // Adds device (id -1; the new id is written) to a group (-1: the default group). An address
    // already managed gives 7. A device that answers with these credentials comes online with its
    // channels; otherwise it is stored offline (5023 no answer, 5013 wrong credentials).
    int DevAddElement(CDeviceBean& device, long long group);
    // Stores name, address, port, credentials and kind of device.deviceId; the status follows.
    int DevModifyElement(CDeviceBean& device);
    int DevDelElements(std::list<long long>& ids);
    // Online devices go offline and come back after a while; an offline one gives its status.
    int DevRebootSystem(const std::list<long long>& ids);
    // Opens http://<address>:<port>/ of the device in the desktop's browser.
    int DevGotoRemoteConfig(long long id, int mode = 0) const;
    // Sets the device's clock to this PC's (right 0x10000 on its own channel; offline: its status).
    int DevSyncTime(long long id);
    // (end of devices section)

    // Device discovery over the simulated network (no packet leaves the machine). Every device
    // answering a probe arrives as one Update on a library thread, spread over about a second.
    int DevOnvifAttachEvent(IObserver<CDiscoveryBean>* observer);
    // No Update of the observer runs after this returns (unless called from inside it).
    int DevOnvifDetachEvent(IObserver<CDiscoveryBean>* observer);
    // The probe without address: the devices of the local segment answer.
    int DevOnvifDiscovery();
    // A probe of the addresses start..end (host order); start > end or more than 256
    // addresses: 5045, nothing sent.
    int DevOnvifDiscovery(unsigned int start, unsigned int end);
    // Gives a found device a new address after checking its credentials: 2009 wrong, 5032 the
    // address is in use, 8 unknown marker, 5045 an invalid address. The device then answers at
    // its new address.
    int DevOnvifModifyIpAddr(const CDeviceMarker& marker, const char* user, const char* pwd, const CDeviceAddrBean& addr);
    // 7 when an added top-level device has the address of device.address, else 0.
    int DevCheckExist(CDeviceBean& device);
    // The name of a found device to add: "<model>-<last part of the address>" (kind 1).
    std::string MakeupDevCamName(int kind, const char* model, const char* ip);
    // (end of discovery section)

    // Device configuration of a video channel: image, encoding streams, on-screen display.
    // Reads answer the stored record or the channel's defaults; sets need permission 28, the
    // channel's right 0x8000 (else 2026) and an online channel (else its status).
    int DevGetImageInfo(CHN_ID chnId, CImageBean& image);
    int DevSetImageInfo(CHN_ID chnId, CImageBean& image);   // 0-255 each, rotation 0-5 (else 14)
    int DecGetEncodeCapability(CHN_ID chnId, tagVideoCapabilityInfo& cap);
    int DevGetEncodeInfo(CHN_ID chnId, tagVideoStreamInfoList& streams);
    // Refuses, storing nothing, what the capability does not offer (4) or a bit rate outside
    // 128-16384 or an I-frame interval outside 5-250 (14).
    int DevSetEncodeInfo(CHN_ID chnId, tagVideoStreamInfoList& streams);
    int DecGetOsdCapability(CHN_ID chnId, tagOsdCapabilities& cap);
    int DevGetOsdContentInfo(CHN_ID chnId, tagOsdContent& content);
    int DevSetOsdContentInfo(CHN_ID chnId, tagOsdContent& content);
    int DevGetOsdContentStyleInfo(CHN_ID chnId, tagOsdContentStyle& style);
    int DevSetOsdContentStyleInfo(CHN_ID chnId, tagOsdContentStyle& style);
    // (end of device configuration section)

    // Camera sub-devices of a recorder (passenger counting).
    // The sub-devices whose owner is the recorder, in id order; appended.
    int GetSubDevList(long long owner, std::list<CDeviceBean>& devices);
    // (end of sub-devices section)

    // Cameras of an organisation (e-map drops).
    // The video channels the user may see under the organisation (physical or logical) and
    // its sub-organisations, in tree order: id = channel id, name; appended. kind 1 only.
    int GroupGetCameraList(long long org, std::list<CCameraBean>& cameras, int kind);
    // (end of organisation cameras section)

    // Device status: cameras, disks and recording state.
    // Every top-level device (ascending id) with its cameras (code, name, online); replaces map.
    int DevGetAllDevAndCameraMap(std::map<long long, std::list<CCameraInfo>>& devices);
    // Disks of a recorder (kinds 1, 36869); other kinds answer 4.
    int DevGetDiskStatus(long long deviceId, CDiskListInfo& disks);
    // result 1 when the camera of this code (or a camera of the device of this code) records at
    // `now` in the recording index, else 0.
    int AvIsRecording(const std::string& code, N_TIME_T now, int& result);
    // (end of device status section)

    // ---- video: screens, live, playback, searches, snapshots, audio -----------------------
    // Live play into a pane's video area (N_HWND); stream 0 main, 1 sub, 2 third, 255 automatic.
    int AvPlayLive(CHN_ID chnId, N_HWND hWnd, int stream);
    // stream -1 chooses again for the pane's current size.
    int AvRealPlayChangeStream(N_HWND hWnd, int stream);
    int AvStopPlay(N_HWND hWnd);
    // Display areas (eight) drawn over a playing window; the library reads them on the GUI
    // thread, writes each drawn text's size back into its areaRect and forgets the pointer at
    // AvStopPlay or when the window goes. Null forgets it at once.
    int AvSetOSDAreaRect(N_HWND hWnd, COSDArea* areas);
    int AvOnReportEvent(N_HWND hWnd, CEventBean* event);
    int AvPlayGetStatus(N_HWND hWnd, CPlayStatusBean& status);
    int AvPlayGetCapability(N_HWND hWnd, unsigned int& mask);
    // Playback of recordings.
    int AvRecordPlay(N_HWND hWnd, CVideoRecordParam& param);
    int AvPlayTransByTime(N_HWND hWnd, CHN_ID chnId, N_TIME_T begin, N_TIME_T end, unsigned int source,
                          unsigned int session);
    int AvSetPlayTime(N_HWND hWnd, N_TIME_T t);
    int AvGetPlayTime(N_HWND hWnd, N_TIME_T& t);
    int AvGetPlaySrc(N_HWND hWnd, int& source);
    int AvPausePlay(N_HWND hWnd, int pause);
    int AvSpeedPlay(N_HWND hWnd, int speed);
    int AvGetPlaySpeed(N_HWND hWnd, tagPlaybackSpeed& speed);
    int AvStepBack(N_HWND hWnd);
    int AvStepForward(N_HWND hWnd);
    // Sound of a pane and two-way audio (one of each at a time).
    int AvStartSound(N_HWND hWnd);
    int AvStopSound();
    // Two-way audio with the pane's bound audio channel (kept open when the audio page closes),
    // or with an audio channel.
    int AvStartIntercom(N_HWND hWnd);
    int AvStartIntercom(CHN_ID chnId);
    int AvStopIntercom();
    // Snapshot of the pane's frame into the folder of configuration section 2 (BMP while its
    // format is 0, else JPEG); path receives the file written.
    int AvSnapshot(N_HWND hWnd, int forDialog, std::string& path);
    int SetImageMarks(const std::string& remarks, const std::string& path);
    int AvGetAreaZoomStatus(N_HWND hWnd, int& status);
    int AvGetFishEyePtzFixMode(void* hWnd, tagFisheyePlayerPtzMode& ptzMode, tagFisheyePlayerfFixMode& fixMode);
    int AvSetFishEyePtzFixMode(N_HWND hWnd, int ptzMode, int fixMode);
    // Recording searches: source 1 centre, 2 device, 4 backup, 8 local; type 18 all.
    int AvSearchRecord(CHN_ID chnId, tagRecordSrc source, tagRecordType type, N_TIME_T begin, N_TIME_T end,
                       RECORD_LIST& records);
    int AvSearchRecord(CHN_ID chnId, int source, int type, N_TIME_T begin, N_TIME_T end, RECORD_LIST& records);
    // Motion search over the 22 x 18 cells of cells, sensitivity 1-8.
    int AvSmartRecordSearch(CHN_ID chnId, int source, N_TIME_T dayBegin, N_TIME_T dayEnd, N_BOOL* cells,
                            int sensitivity, RECORD_LIST& records);
    int AvSearchSnap(std::list<CHN_ID> chnList, N_TIME_T begin, N_TIME_T end, std::map<CHN_ID, SNAP_LIST>& result);
    // Tags (centre recordings only).
    int AvAddChnTag(CPlaybackTagInfo& tag, int source, std::string& tagId);
    int AvDeleteTag(CPlaybackTagInfo& tag, int source);
    int AvModifyTagName(CPlaybackTagInfo& tag, int source);
    int AvSearchRecordTags(CHN_ID chnId, int source, N_TIME_T begin, N_TIME_T end, const std::string& keywords,
                           RECORDTAG_LIST& tags);
    int AvSearchChnsRecTags(std::list<CHN_ID> chnList, int source, N_TIME_T begin, N_TIME_T end,
                            const std::string& keywords, std::map<CHN_ID, RECORDTAG_LIST>& result);
    // Locked stretches (10 s to 24 h).
    int AvAddRecordLock(CPlaybackLockInfo& lock);
    int AvDeleteReordLock(CPlaybackLockInfo& lock);
    int AvSearchLockedRecord(CHN_ID chnId, N_TIME_T begin, N_TIME_T end, int source, RECORDLOCK_LIST& locks);
    int AvSearchLockedRecord(std::list<CHN_ID> chnList, N_TIME_T begin, N_TIME_T end, int source,
                             std::map<CHN_ID, RECORDLOCK_LIST>& result);
    // Per-day state of a month: 1 recordings with events, 2 recordings without events, 0 none.
    int AvQureryRecordMonthStatus(CRecMonthInfo& info, CRecMonthResult& result);
    // ---- recording downloads: tasks reported by event 69 on group 15 (sub-kind 1) --------
    // One task for the channel's recordings of source and type in [begin, end): needs a login,
    // the channel's download right (0x4, else 2026) and begin < end. Reported waiting (3), then
    // downloading (0) with rising progress, then finished (1), or 4 when there is nothing.
    int AvRecordStartDownload(long long channel, tagRecordSrc source, tagRecordType type, int begin, int end,
                              tagDownloadSpeed speed);
    // Stops a running download (reported 2, the partial file kept).
    int BatchTaskStop(unsigned int taskId);
    // Forgets a task, stopping it first; its file stays.
    int AvRecordDownloadTaskClear(unsigned int taskId);
    // Starts a stopped or ended task again from 0 in its own folder; only the plain base of
    // the record's file name is used.
    int AvRecordReDownload(CDownloadTaskBean& task);
    // (end of recording downloads section)
    // Pane overlays: drawing area and the room its bars cover; digital zoom off.
    int AvSetPlayAreaRect(N_HWND hWnd, const QRect& rect);
    int AvSetCtrlPanel(N_HWND hWnd, float bottomH, float stripH, float stripW);
    // Shows (1) or hides (0) the PTZ position line on the pane's picture: shown while a PTZ
    // panel steers the pane's camera; hidden at start.
    int AvSetPtzOsd(N_HWND hWnd, int on);
    int AvStopDigital(N_HWND hWnd);
    // Pane tools, kept per pane (a change of a play-status field raises 62): digital zoom
    // (toggle, state, reset, area in display coordinates), the rubber band the library draws,
    // optical 3-D positioning and area zoom, display ratio, fisheye mouse, motion-search area
    // and VCA overlay. A pane that plays nothing is refused with 1.
    int AvSetDigitalStatus(N_HWND hWnd);
    int AvGetDigitalStatus(N_HWND hWnd, int& status);
    int AvSetDigitalZoom(N_HWND hWnd, int zoom);
    int AvDigitalZoom(N_HWND hWnd, QRectF area, QRectF display);
    int AvRefreshDisplay(N_HWND hWnd, int width, int height);
    int AvMouseLBtnDown(N_HWND hWnd, QPointF point);
    int AvMouseMove(N_HWND hWnd, QPointF point);
    int AvMouseLBtnUp(N_HWND hWnd, QPointF point);
    // direction 0 zooms in on the box, 1 out; needs the channel's PTZ right.
    int AvAreaZoom(N_HWND hWnd, int direction, const CZoomAreaBean& area);
    int AvSetRenderScale(N_HWND hWnd, int scale);
    int AvGetOpticsStatus(void* hWnd, int& mode);
    int AvSetOpticsStatus(void* hWnd);
    int AvSet3DPosition(void* hWnd, int on);
    // GPU drawing flag of a pane's window (0 at first).
    int AvGetGpuDraw(void* hWnd, int& on);
    int AvSetGpuDraw(void* hWnd, int on);
    int AvFishEyeOnMouseEvent(N_HWND hWnd, tagFisheyeMouseMoveMode mode, int reserved, int delta, QPoint& point);
    int AvSetSmartAreaStatus(N_HWND hWnd, int on);
    // Motion-search grid of a pane's window, kept per window across plays: the 22 x 18 cells
    // (row by row, non-zero marked), drawing mode, the pane rectangle the grid spans and the
    // drag rectangle. While drawing or the area status is on, the grid is drawn over the picture.
    int AvSetSmartPaneStatus(N_HWND hWnd, N_BOOL* cells);
    int AvSetSmartArea(N_HWND hWnd, bool drawing, N_BOOL* cells);
    int AvCirSmartPaneCoord(N_HWND hWnd, QRect rect);
    int AvSetDrawWndSize(N_HWND hWnd, QRect rect, QRect& out);
    int AvSetIvaState(N_HWND hWnd, int on);
    // Stream statistics of a pane (camera information).
    int AvVideoGetStatistics(void* hWnd, CStreamStatBean& stat);
    int AvVideoGetEncodeType(void* hWnd, tagVideoEnc& enc);
    int AvVideoGetPictureSize(void* hWnd, int& width, int& height);
    int AvVideoResetLostPacketRate(void* hWnd);
    // Speaker and microphone of the running sound or intercom; volumes 0-255 (initial 100).
    int AvGetVoiceStatus(CVoiceStateInfo& state);
    int AvSpeakerOpen();
    int AvSpeakerClose();
    int AvMicOpen();
    int AvMicClose();
    int AvSetSpeakerVolume(int volume);
    int AvSetMicVolume(int volume);
    // Voice-talk manager: every observer gets the whole voice state after each change (on the
    // event thread); broadcast to at most 128 audio channels, per-channel results in the state.
    int AvAttachVoiceTalkManager(IObserver<CVoiceStateInfo>* observer);
    int AvDetachVoiceTalkManager(IObserver<CVoiceStateInfo>* observer);
    int AvStartBroadcast(std::list<long long>& channels);
    int AvModifyBroadcast(std::list<long long>& channels);
    int AvStopBroadcast();
    int AvCtrlBroadcastVoice(CHN_ID chnId, int on);
    int AvRefreshBroadcastStatus();
    // Pane audio requests, local files and pulled frames.
    // The start (1) or close (3) request of sound or two-way audio still running, with its channel.
    int QueryVoiceStatus(CVoiceOpenState& state);
    // Plays a local recording file (path in the local 8-bit encoding): a transport stream or
    // MP4 file our local recording wrote; play time is 0-based, AvGetFileTime its length (s).
    int AvFilePlay(N_HWND hWnd, const char* path);
    int AvGetFileTime(N_HWND hWnd, int* seconds);
    // The frame of a playing window as YUV 4:2:0; such a window is no longer painted.
    int AvGetVideoData(void* window, CVideoData& data);
    // (end of video section)

    // ---- passenger flow (people counting) -------------------------------------------------
    // Starts a count over the condition's channels (kind 2, unit 0-3, start < end, at most 60
    // units, at least one channel; permission 13) and writes its handle. Several may run.
    int AvSearchPassengerFlow(CTrafficStatisticsCond& cond, long long& handle);
    // Progress 0-100 of a search; 100 when it is complete. An unknown handle fails.
    int AvGetTreafficSearchPro(long long handle, unsigned int& percent);
    // Appends one record per channel in the condition's order (units counted so far).
    int AvGetTrafficData(long long handle, std::list<CTrafficStatisticsData>& data);
    // Frees the search; searches never stopped expire.
    int AvStopTrafficSearch(long long handle);
    // (end of passenger flow section)

    // ---- screens (pane grids) -------------------------------------------------------------
    // The panes of a screen: 64 native handles in slot order (null for an empty slot).
    int AvSetScreenWnd(int screen, void** handles);
    // The layout a screen shows (0 while one pane is maximised).
    int AvSetLayout(int screen, tagVideoLayout layout);
    // Layout and current view (-1 none) of a screen, kept per user.
    int GetLastScreenState(int screen, tagVideoLayout& layout, long long& viewId);
    int SetLastScreenState(int screen, tagVideoLayout layout, long long viewId);
    // Local recording of a live pane into the folder of configuration section 3; the stop
    // writes the file and raises 67 on group 14 (B: std::string* path, C: int* kind 0 mp4, 1 ts).
    int AvStartRecord(N_HWND hWnd);
    int AvStopRecord(N_HWND hWnd);
    // Central (manual) recording of a live pane; the stop raises 68 on group 14.
    int AvStartManualRec(N_HWND hWnd);
    int AvStopManualRec(N_HWND hWnd);
    // (end of screens section)

    // ---- PTZ and image --------------------------------------------------------------------
    // Presets of a PTZ channel (number 1-255, name), in number order.
    int PtzGetPresetList(CHN_ID channel, std::list<CResourceBean>& presets) const;
    // Steering of a PTZ camera (channel right 0x8, else 2026): directions and zoom move the
    // position its frames show until 2312 or 2313; switch codes are kept.
    int PtzSetCommand(CHN_ID channel, tagPtzCmd cmd);
    // The camera's own patrol state.
    int PtzGetCruiseStatus(CHN_ID channel, CIpcCruiseStatus& status);

    // PTZ presets, patrol routes, recorded patrol and guard, stored per channel. Changes need
    // the channel right 0x8 (else 2026); reads do not. Route and track starts raise 75, stops
    // and a finished recording 76, on group 16 (A: the channel).
    int PtzSetSpeed(CHN_ID channel, int speed);                    // 1-9, kept; GetChnInfo reports it
    int PtzGotoPreset(CHN_ID channel, int preset);
    int PtzSetPreset(CHN_ID channel, const CResourceBean& preset);  // stores the camera's position
    int PtzDelPreset(CHN_ID channel, int preset);
    // Routes 1-15 in number order (the recorded patrol is not listed); appended.
    int PtzGetCruiseList(CHN_ID channel, std::list<CCruiseBean>& routes);
    // The points of route.number.
    int PtzGetCruise(CHN_ID channel, CCruiseBean& route);
    // A route of 1-32 points, presets 1-255; add refuses a taken number (7), modify a
    // missing one (5040).
    int PtzAddCruise(CHN_ID channel, CCruiseBean& route);
    int PtzModifyCruise(CHN_ID channel, CCruiseBean& route);
    // Runs a route (from preset to preset with each point's dwell, round and round); stop ends
    // whatever route or track runs; deleting a running route stops it first.
    int PtzStartCruise(CHN_ID channel, int number);
    int PtzStopCruise(CHN_ID channel, int number);
    int PtzDelCruise(CHN_ID channel, int number);
    // Recorded patrol: Rec and RecStop record the steering commands sent between them; Start
    // replays them round and round, Stop ends the replay, Del forgets the track.
    int PtzRecordCruiseTrackStart(CHN_ID channel, CTrackCruiseBean& track);
    int PtzRecordCruiseTrackStop(CHN_ID channel, CTrackCruiseBean& track);
    int PtzRecordCruiseTrackRec(CHN_ID channel, CTrackCruiseBean& track);
    int PtzRecordCruiseTrackRecStop(CHN_ID channel, CTrackCruiseBean& track);
    int PtzRecordCruiseTrackDel(CHN_ID channel, CTrackCruiseBean& track);
    int GetCruiseStatus(CHN_ID channel, CCruiseStatus& status);
    int UpdateCruiseStatus(CHN_ID channel, CCruiseStatus& status);
    int PtzGetGuard(CHN_ID channel, CWatchBean& guard);
    int PtzSetGuard(CHN_ID channel, CWatchBean& guard);
    // Picture settings of a camera (128 each at first); setting needs the channel right 0x8000.
    int GetImageEnhanceInfo(CHN_ID channel, CImageEnhanceInfo& info);
    int SetImageEnhanceInfo(CHN_ID channel, CImageEnhanceInfo& info);
    // (end of PTZ section)

    // ---- views, patrols, history ----------------------------------------------------------
    // Live history of the logged-in user, oldest first.
    int HisGetHistoryList(std::list<CHN_ID>& channels);
    int HisDelHistoryAllItems();
    // Adds played channels (one listed already moves to the newest place; 64 kept per user).
    int HisAddHistoryItems(std::list<CHN_ID>& channels);
    int HisDelHistoryItem(std::set<CHN_ID>& channels);
    // (end of history section)

    // Saved views.
    // Built-in default views (kind 0, ids 1-5) first, then the own views (kind 1); appended.
    int ViewQueryElement(std::list<CViewBean>& views, int reserved);
    // One view; ids below 1 are refused.
    int ViewGetElement(long long id, CViewBean& view);
    // Stores a new own view and writes its id; 2027 when the name is taken. Raises 59 on group 10.
    int ViewAddElement(CViewBean& view);
    // Stores the whole view of view.id; built-in views are refused (4). Raises 59 on group 10.
    int ViewModifyElement(CViewBean& view);
    // Deletes the views of the rows; each row gets 0, 4 (a built-in view) or 8 (unknown).
    // Raises 59 on group 10 when one was deleted. Add, modify and delete need permission 9.
    int ViewDelElements(std::list<CBatchTaskResult>& rows);
    // (end of views section)

    // Sequence resources (patrols).
    // Every sequence resource (enabled or not) with its entries; appended.
    int PatrolQueryElement(std::list<CPatrolBean>& patrols, int reserved);
    int PatrolGetElement(COMMON_ID id, CPatrolBean& patrol);
    // Changes of sequence resources need permission 11 and raise 60 on group 11. A record needs a
    // name of 1-64 characters, an interval of 5-300 s, 1-256 entries of known video channels with
    // stream 0, 1, 2 or 255. Add writes the new id; modify stores the whole record of patrol.id.
    int PatrolAddElement(CPatrolBean& patrol);
    int PatrolModifyElement(CPatrolBean& patrol);
    // Per row: 0, or 8 for an unknown id.
    int PatrolDelElements(std::list<CBatchTaskResult>& rows);
    int PatrolEnable(int enable, std::list<CBatchTaskResult>& rows);
    // (end of patrols section)

    // ---- e-map: maps, hot spots and map pictures ------------------------------------------
    // Reads need permission 3 or 4, changes 3 (else 2026; before login reads answer nothing).
    // Changes raise 53 (map id, 0) on group 9 per map whose elements changed, 58 when the
    // top-level maps changed. Names 1-64 characters without control characters.
    // Elements lying on a map (0: the top-level maps), appended in id order.
    int EmapGetHotZone(long long mapId, std::list<CEmapPointBean>& elements) const;
    int EmapGetElement(long long id, CEmapPointBean& element) const;
    // A map with its stored position, layer and elements.
    int EmapGetElement(long long id, CEmapBean& map) const;
    // Stores a new element and writes its id; a map gets its parent's layer + 1 (a map on a
    // layer-6 map is refused with 2).
    int EmapAddElement(CEmapPointBean& element);
    // Stores name, link, position, colour, serial and cloud user; parent, kind and layer stay.
    int EmapModifyElement(CEmapPointBean& element);
    // Deletes maps with everything below them; hot spots; per row 0 or 8 (not such an element).
    int EmapDelHotZones(std::list<CBatchTaskResult>& rows);
    int EmapDelHotPoints(std::list<CBatchTaskResult>& rows);
    // Stores a map's scroll values and zoom (300-450) in memory at once and in the store
    // later; raises nothing.
    int EmapModifyMapPos(long long mapId, int x, int y, int zoom) const;
    // Unacknowledged alarms of a hot spot's channel newer than its clear mark, newest first;
    // a map's are those of everything below it.
    int EmapGetRelatedAlarm(long long id, std::list<long long>& alarmIds) const;
    // Moves the clear marks of the element (and of everything below a map) to now; raises 54.
    int EmapClearAlarm(long long id) const;
    // The hot spot of a channel; 8 when the channel lies on no map.
    int EmapGetRelatedPoint(long long chnId, CEmapPointBean& point) const;
    // Map pictures. Add copies a JPEG, PNG or BMP file of at most 20,971,520 bytes into the
    // picture folder and writes id, stored file name and path; delete also deletes the maps
    // using the picture.
    int PicQueryElement(std::list<CEmapPic>& pics) const;
    int PicGetElement(long long id, CEmapPic& pic) const;
    int PicAddElement(CEmapPic& pic);
    int PicDelElements(std::list<CBatchTaskResult>& rows);
    // (end of e-map section)

    // Device groups.
    // Every device group with its members (member id = group << 32 | device); appended.
    int GroupQueryElement(std::list<CGroupBean>& groups, int kind);
    int GroupGetElement(long long id, CGroupBean& group);
    // Renames a group; 2033 for a name in use or "Default Group". Raises 35 on group 0.
    int GroupModifyElement(CGroupBean& group);
    // A new group (the id is written); 2033 as GroupModifyElement. Raises 35 on group 0.
    int GroupAddElement(CGroupBean& group);
    // Deletes a group and its members (the default group 1 is refused). Raises 35 on group 0.
    int GroupDelElement(long long id);
    // Renames a camera by its channel id or member id. Raises 35 on group 0.
    int GroupSetCamera(long long id, const CDeviceBean& camera);
    // Puts cameras (by code: a camera code or a camera-type device's code) into a group; the
    // camera's device becomes member group << 32 | device. Codes already present or unknown are
    // skipped. Permission 28 (else 2026); raises 35 on group 0.
    int GroupImportCamera(long long groupId, std::list<CCameraInfo>& cameras);
    // Takes members (group << 32 | device) out of their groups. Permission 28; raises 35.
    int GroupDeleteCamera(std::list<long long>& memberIds);
    // (end of groups section)

    // Group cameras for the keyboard: a member id (group << 32 | device) or a channel id gives
    // the camera's name; answered from memory.
    int GroupGetCamera(long long id, CCameraBean& camera);
    // Streams a device offers (1-3); unchanged count and 8 for an unknown device.
    int DevGetMaxStreamNum(long long devId, int* count);
    // (end of group cameras section)

    // ---- video walls (read from memory) ---------------------------------------------------
    int VideoWallGetWall(long long wallId, CVideoWallInfo& wall);
    // The walls a decoding device carries, in wall order; appended.
    int VideoWallGetListOfDev(long long devId, std::list<CVideoWallInfo>& walls);
    // (end of video walls section)

    // ---- video walls: add, edit, delete --------------------------------------------------
    // Need permission 7 (2026) and pass the checks of VideoWallCheckWallExist; at most 20 walls
    // (14), 2 of them on decoding cards (14). Add writes wallId back and makes an empty current
    // scene. Each raises 44 on groups 7 and 2 (A wall, B 0 add, 1 delete, 2 change); edit also
    // raises 41 on group 2. Delete takes wall ids, each row its own result, and drops the
    // wall's scenes, windows and LED strips.
    int VideoWallAddWall(CVideoWallInfo& wall);
    int VideoWallEditWall(CVideoWallInfo& wall);
    int VideoWallDelWall(std::list<CBatchTaskResult>& rows);
    // Number of decoding-card walls.
    int GetCardVideoWallCount();
    // (end of video walls add, edit, delete section)

    // ---- video wall scene list, switching, group patrol state -----------------------------
    // Reads answer from memory; writes need permission 8 (2026). Add writes sceneId back
    // (14 at the wall's most scenes); add, rename, save and delete raise 45 on group 7 (A wall).
    // Enable makes a scene current: raises 46 (B 2) and 47.
    int VideoWallGetSceneList(long long wallId, std::list<CVideoWallSceneInfo>& scenes);
    int VideoWallGetSceneInfo(long long wallId, long long sceneId, CVideoWallSceneInfo& scene);
    // sceneId -1 when the wall has no current scene.
    int VideoWallGetCurSceneInfo(long long wallId, CVideoWallSceneInfo& scene);
    int VideoWallAddScene(long long wallId, CVideoWallSceneInfo& scene);
    int VideoWallEditSceneName(long long wallId, CVideoWallSceneInfo& scene);
    // Copies the wall's current windows, sub-windows and LED strips into the scene.
    int VideoWallSaveScene(long long wallId, long long sceneId);
    int VideoWallEnableScene(long long wallId, long long sceneId);
    // Rows carry scene ids; each row gets its own result.
    int VideoWallDelScene(long long wallId, std::list<CBatchTaskResult>& rows);
    // running non-zero while a group patrol runs on the wall; status 1 when it runs unpaused.
    int GetPatrolStatus(long long wallId, int& running, tagPatrolStatus& status);
    // (end of video wall scene list section)

    // ---- video wall set-up: record checks, decoding-device capabilities ---------------------
    // The checks of a wall add or edit, storing nothing: permission 7 (2026), a name of 1-20
    // characters (2) no other wall has (7), rows and columns within the device's capability
    // and 36 (2), a format the outputs or the unit offer (2), decoding outputs of the wall's
    // device not bound to another wall (7); 8 for an unknown wall, 14 for a unit at its walls.
    int VideoWallCheckWallExist(CVideoWallInfo& wall);
    // Number of walls that use a device (as their device or through a bound output).
    int VideoWallGetDevWallNum(long long devId);
    // Non-zero when a wall of that kind uses the device.
    int CheckDecDevWallExist(long long devId, tagVideoWallType type);
    // Capability of a PMR decoding unit; 8 for any other device.
    int KtDevGetCap(long long devId, CPMRCapability& cap);
    // status 1 when a wall other than wallId binds the output to a screen, else 0.
    int DevGetChannelStatus(long long output, long long wallId, int32_t& status);
    // (end of video wall set-up section)

    // ---- video wall scenes: capability, current windows, LED strips ------------------------
    // Reads answer from memory. Window writes need permission 8 (2026), refuse areas outside
    // the wall (2), beyond the pane limit (14) or overlapping where the decoder cannot overlap
    // windows (4), and raise 47 on group 7 (A std::list<EventIdItem>*, owner the wall; B 0 add,
    // 1 delete, 2 change). LED changes raise 48 alike.
    int VideoWallGetList(std::list<CVideoWallInfo>& walls);
    int VideoWallGetCap(CVideoWallInfo& wall, CPMRCapability& cap);
    int VideoWallGetCurScene(long long wallId, tagVideoWallType type, CVideoWallScene& scene);
    int VideoWallGetSceneWndList(long long wallId, std::list<CVideoWallSceneWndBean>& wnds);
    int VideoWallGetSceneWnd(long long wallId, int wnd, CVideoWallSceneWndBean& bean);
    // Fills windowId (and each record's in the batch form, which stores all or none).
    int VideoWallAddSceneWnd(long long wallId, CVideoWallSceneWndInfo& wnd);
    int VideoWallAddSceneWnds(long long wallId, std::list<CVideoWallSceneWndInfo>& wnds);
    int VideoWallEditSceneWnd(long long wallId, CVideoWallSceneWndInfo& wnd);
    // Rows carry window ids; each row gets its own result.
    int VideoWallDelSceneWnd(long long wallId, std::list<CBatchTaskResult>& rows);
    int VideoWallSetLayer(long long wallId, int wnd, int layer);
    int VideoWallSetLocked(long long wallId, int wnd, int locked);
    int VideoWallGetLEDList(long long wallId, std::list<CVideoWallLEDBean>& leds);
    // (end of video wall scenes section)

    // ---- video wall decoding: live, playback, sequences, maximising, LED strips -------------
    // Each keeps the sub-window's channel, stream, play state and task number in the stored
    // window and raises 47 (B 2); LED changes raise 48. Live needs the channel's live right,
    // playback its playback right and a recording at the begin time (2026 / 8); the other
    // writes and AvPlayTransByWnd (whose pane must play live) need permission 8. Stops of a
    // link live or playback need its task number (8 otherwise).
    int VideoWallRealPlay(CVideoWallLiveParam& param);
    int VideoWallStartLive(CVideoWallLiveParam& param);
    int VideoWallStopPlay(long long wallId, int wnd, int subWnd);
    int VideoWallStopLinkLive(long long wallId, int wnd, int subWnd, int taskNo);
    int VideoWallStopPlayback(long long wallId, int wnd, int subWnd, int taskNo);
    // Binds (bind 1) or releases (bind 0, or channel 0) a sub-window's channel.
    int VideoWallSubWndBindChn(long long wallId, int wnd, int subWnd, long long chn, int stream, int bind = 0);
    int VideoWallPlaybackByTime(CVideoWallPlaybackParam& param);
    int VideoWallGetWndDeCodeInfo(long long wallId, int wnd, int subWnd, CVideoWallWndDeCodeInfo& info);
    int VideoWallSetLayout(long long wallId, int wnd, tagVideoLayout layout);
    // Type 0: target is a window id; type 1: the scene's whole-wall group id.
    int VideoWallStartSeqDisplay(long long wallId, long long target, long long patrol, tagResourceType type);
    int VideoWallPauseSeqDisplay(long long wallId, long long target, tagResourceType type);
    int VideoWallResumeSeqDisplay(long long wallId, long long target, tagResourceType type);
    int VideoWallStopSeqDisplay(long long wallId, long long target, tagResourceType type);
    int VideoWallSetGroupPatrolStatus(long long wallId, int target, int on);
    int VideoWallMaxWnd(long long wallId, int wnd, int on);
    int VideoWallMaxSubWnd(long long wallId, int wnd, int subWnd, int on);
    // Add writes ledId. Refused: over the strip limit (14), outside the wall or overlapping
    // another strip (2), empty or over ledTextBytes / ledMaxLines text (2).
    int VideoWallAddLED(long long wallId, CVideoWallLEDBean& led);
    int VideoWallEditLED(long long wallId, CVideoWallLEDBean& led);
    int VideoWallLEDSetEnable(long long wallId, long long led, int enable);
    // Rows carry LED ids; each row gets its own result.
    int VideoWallDelLED(long long wallId, std::list<CBatchTaskResult>& rows);
    // Decodes on a sub-window what the live pane of that native window shows.
    int AvPlayTransByWnd(N_HWND hwnd, WALL_ID wallId, int wnd, int subWnd, unsigned int& taskNo);
    // (end of video wall decoding section)

    // ---- video wall screen power ------------------------------------------------------------
    // Per wall, stored. Writes and switching need permission 7 (2026). Set refuses a port value
    // not in the wall's port list or a protocol outside 0-2 (2); times are "hh:mm:ss".
    int VideoWallGetComInfoList(long long wallId, std::list<CVideoWallComCfgInfo>& ports);
    int VideoWallGetScreenCtrlInfo(long long wallId, CVideoWallScreenCtrlInfo& info);
    int VideoWallSetScreenCtrlInfo(long long wallId, CVideoWallScreenCtrlInfo& info);
    int VideoWallGetTimingSwitchInfo(long long wallId, CVideoWallTimingSwitchInfo& info);
    int VideoWallSetTimingSwitchInfo(long long wallId, CVideoWallTimingSwitchInfo& info);
    // Switches the screens now and cancels a pending delayed switch.
    int VideoWallManualSwitchPower(long long wallId, tagScreenSwitchType type);
    // {1, 1-720 minutes}; one pending per wall, a newer one replaces it.
    int VideoWallDelaySwitchPower(long long wallId, CVideoWallDelaySwitchInfo& info);
    int VideoWallDelDelaySwitchPower(long long wallId);
    // Split layouts a PMR unit offers.
    int PmrGetLayoutItems(long long devId, std::list<tagVideoLayout>& layouts);
    // (end of video wall screen power section)

    // ---- network keyboard -----------------------------------------------------------------
    // Camera entries keyed by camera id (a group member id), wall entries by wall id, each in
    // keyboard-number order; reads before login answer 0 with nothing. Changes need permission
    // 28 (2026) and raise a keyboard update event once stored (C: 2 cameras, 0x80 walls).
    // Adds the ids in the order given with the lowest free numbers (cameras 1-99999999, walls
    // 1-254) and stream 0; ids already present are skipped; an id that is no group member (no
    // wall) refuses the whole call with 8, no free number with 14.
    int NetKBGetCamera(std::list<CNetKBCameraInfo>& cameras);
    int NetKBSetCamera(std::list<long long>& cameraIds);
    // Number and stream of the entry of camera.cameraId: 2053 for a number out of range or used
    // by another entry, 4 for a stream the device lacks, 8 for no such entry.
    int NetKBModifyCamera(const CNetKBCameraInfo& camera);
    int NetKBRemoveCamera(int kbNo);   // 8 when no entry has the number
    int NetKBGetJVWall(std::list<CNetKBJVWallInfo>& walls);
    int NetKBSetJVWall(std::list<long long>& wallIds);
    // Number of the entry of wall.wallId: 2054 out of range or in use, 8 for no such entry.
    int NetKBModifyJVWall(const CNetKBJVWallInfo& wall);
    int NetKBRemoveJVWall(int kbNo);
    int NetKBAttachDeviceUpdateEvent(IObserver<CEventBean>* observer);
    int NetKBDetachDeviceUpdateEvent(IObserver<CEventBean>* observer);
    // (end of network keyboard section)

    // ---- alarms ---------------------------------------------------------------------------
    // Alarm types and sub-types.
    // The codes of an alarm group: alarm types (5000-5004, 5008), the switched-on sub types
    // (5005 alarm control panels, 5006 door access control) or the bell kinds (5007).
    int GetAlarmType(tagAlarmGroupType group, std::list<long long>& codes);
    // Replaces the switched-on sub types of groups 5005 and 5006 at once (order kept,
    // repeated codes dropped).
    int InitAlarmSubType(std::list<long long>& panel, std::list<long long>& door);
    // Prepares the sub-type store after StartupService.
    int AlarmInitSubType();
    // Switches one sub type on (appended to its group: 100400-100999 door access, else panel)
    // or off.
    int CheckAlarmSubType(long long subType);
    int RemoveAlarmSubType(long long subType);
    // (end of alarm types section)

    // Alarm events and linkage.
    // Every new alarm record, on a library thread.
    int AlarmAttachEvent(IObserver<CAlarmBean>* observer);
    int AlarmDetachEvent(IObserver<CAlarmBean>* observer);
    // Non-zero when the source id of an alarm of this type is a device (else a channel).
    int IsDeviceAlarm(tagAlarmType type, long long sourceId);
    // Manual alarm (type 1200) of a channel to the alarm observers; needs the live right.
    int AlarmTriggerEmergency(CHN_ID channel);
    // Non-zero for a recovery type ("... Ended", "... Cleared", "Back to Normal", "Online").
    int IsRecoverAlarm(int type);
    // Name of a sub-type of alarm types 701 and 801 (UTF-8); not found when it has none.
    int AlarmGetSubTypeName(long long subType, std::string& name);
    // (end of alarms section)

    // Alarm linkage: keyed exactly by (device, code, alarm type, alarm-input name); an unknown
    // key reads an empty linkage. Changes need permission 2 and the alarm right 0x2000 or 0x4000
    // on the addressed device (2026); a target that is no device gives 8.
    int AlarmGetLink(long long device, std::string code, int alarmType, std::string inputName, CAlarmLinkActCfg& out) const;
    int AlarmSetLink(long long device, std::string code, int alarmType, std::string inputName, CAlarmLinkActCfg& in) const;
    // Stores the linkage for every listed device under the keys of its own addressing.
    int CopyAlarmCfg(std::list<long long>& devices, int alarmType, std::string inputName, CAlarmLinkActCfg& in);
    // A device's alarm inputs (number: 0-based index) and outputs (number from 1).
    int DevGetSwitchInList(long long device, std::list<CResourceBean>& inputs);
    int DevGetSwitchOutList(long long device, std::list<CResourceBean>& outputs) const;
    // Settings of a device's alarm inputs in index order; one input by its index (right 0x4000
    // on the device, else 2026), then event 38 on group 0 with the device.
    int DevGetAlarmInputConfig(long long device, std::list<tagAlarmInputParam>& params);
    int DevSetAlarmInputConfig(long long device, tagAlarmInputParam& param);
    // (end of alarm linkage section)

    // Alarm plans and the time templates of alarm and recording plans.
    // Changes need permission 2 (2026); add and modify refuse an empty or taken name (7) and an
    // unknown template (8); 70 after add and delete, 71 after modify and enable, on group 12.
    int AlarmGetAllPlans(std::list<CAlarmPlanInfo>& plans);
    int AlarmGetPlan(long long id, CAlarmPlanBean& plan);
    int AlarmAddPlan(CAlarmPlanBean& plan);
    int AlarmModifyPlan(long long id, CAlarmPlanBean& plan);
    int AlarmDelPlan(std::list<CBatchTaskResult>& rows);
    int AlarmEnablePlan(int enable, std::list<CBatchTaskResult>& rows);
    // Non-zero (7) when another plan has the name (or the name is empty: 2).
    int CheckAlarmNameExit(const CAlarmPlanInfo& info);
    int TemplateGetAll(std::list<CPlanTemplateInfo>& templates);
    int TempGetInfo(long long id, CPlanTemplateInfo& info);
    // Alarm-to-wall tasks, stored apart from the walls' scenes. Writes need permissions 2 and 7
    // (2026); add (id -1 in, the new id written) and modify refuse an empty name, an unknown
    // wall or windows outside it (2). 72 on group 12 after each change.
    int AlarmGetAllTasks(std::list<CVideoWallSceneInfo>& tasks);
    int AlarmGetTask(long long taskId, CVideoWallScene& task);
    int AlarmAddTask(CVideoWallScene& task);
    int AlarmModifyTask(CVideoWallScene& task);
    int AlarmDelTask(std::list<CBatchTaskResult>& rows);
    // (end of alarm plans section)

    // Recording plans of cameras and the week plans of the time templates.
    // Reads: 4 with the plan for a read-only camera or without the channel's recording-schedule
    // right (0x1000); a plan with the holiday flag 0 has no dates. Sets need that right (2026)
    // and refuse (2), storing nothing, times other than "hh:mm:ss" up to "24:00:00", a start not
    // before its end (both 0 is empty) and dates not valid, ascending, unique, at most 16.
    int CameraGetLocalRecordPlan(long long chn, CLocalRecordPlanBean& plan) const;
    int CameraGetDefaultLocalRecordPlan(long long chn, CLocalRecordPlanBean& plan) const;
    int CameraSetLocalRecordPlan(long long chn, CLocalRecordPlanBean& plan) const;
    // Returns at once; a worker stores the plan per channel and raises event 69 on group 15:
    // sub 2 with the job id and the channels, then sub 3 per channel with its result.
    int CopyRecplan(std::list<long long>& chns, CLocalRecordPlanBean& plan, int flag);
    // Template ids in ascending order; one template; a change (permission 49; 1 and 2 refused).
    int TempQueryElement(std::list<long long>& ids) const;
    int TempGetElement(long long id, CPlanTemplateBean& tpl) const;
    int TempModifyElement(CPlanTemplateBean& tpl);
    // (end of recording plans section)
    // Alarm outputs and alarm hosts. Reads before login answer 0 with nothing; commands need a
    // login (2001) and raise 35 on group 0 once a state is stored.
    // Channels of a kind related to a channel, in relation order (3: the outputs of a camera).
    int GetRelatedChnList(CHN_ID channel, tagChannelType type, std::list<CChannelBean>& channels);
    // Triggers or clears outputs; per row 8 for an id that is no output, the status of an offline
    // output, 2026 without the output right (0x4000), else the state is stored.
    int AlarmOutTrigger(tagAlarmOutAction action, std::list<CBatchTaskResult>& rows);
    // Arms or disarms partitions (permission 14), bypasses or unbypasses zones (15); without it
    // the whole call answers 2026. Per row 8 for no alarm point, 4 for a point of the other kind,
    // the status of an offline point, else the state is stored.
    int AlarmPointSetCommand(tagAlarmPointAction action, std::list<CBatchTaskResult>& rows);
    // (end of alarm outputs section)

    // Alarm mail.
    // Writes the letter to <data>/outbox/ as one numbered ".eml" file with the sender and
    // recipients of section 202; no mail leaves the machine. Returns within 2 s.
    int SendMail(CEmailLetter& letter);
    // The same with the given settings in place of section 202 (a test letter); checks the
    // server (2040), the account when authentication is on (2041) and the recipients (2042).
    int SendMail(CEmailParam& settings, CEmailLetter& letter);
    // (end of alarm mail section)

    // Alarm records (the store keeps every alarm reported).
    // Runs a query (keys and ops: CAlarmQueryCond) and keeps its result for the logged-in user.
    int AlarmQueryElement(const CAlarmQueryCond& cond, int& total);
    // One chunk of a query: cond.pageSize records from position cond.pageStart, newest first.
    int AlarmQueryElement(const CAlarmQueryCond& cond, std::list<CAlarmBean>& alarms);
    // Records offset... of the kept result (fewer at its end); replaces the list.
    int AlarmGetElement(int offset, unsigned int count, std::list<CAlarmBean>& alarms);
    // One stored alarm by id; 8 when there is none.
    int AlarmGetElement(long long id, CAlarmBean& alarm);
    // Acknowledges alarms with the session user, the time and the remarks (UTF-8); needs
    // permission 31 (2026). An empty list, an unknown or an acknowledged record refuses the
    // whole call and changes nothing.
    int AlarmCheck(std::list<long long>& ids, const char* remarks);
    // (end of alarm records section)

    // Alarm snapshot pictures and the sub-type catalogue.
    // URLs of the pictures kept with the stored alarm of this source channel, time and type;
    // 2057 when the alarm has none.
    int AlarmFindAlarmSnapShotURL(CHN_ID chnId, int alarmTime, tagAlarmType type, std::list<CAlarmSnapshotPic>& pics);
    // Writes the picture of a URL handed out above as a JPEG to path + ".jpg"; the path must be
    // absolute and free of "..". Nothing is fetched over the network.
    int AlarmSaveSnapshotFile(std::string url, std::string path);
    // Every sub-type that AlarmGetSubTypeName knows, ascending.
    int AlarmGetSubTypeList(std::list<long long>& subTypes);
    // (end of alarm snapshot section)

    // ---- face libraries ---------------------------------------------------------------------
    // Reads before login answer 0 with nothing; changes need permission 21 (2026) and raise
    // their event on group 19 after storing: 79 libraries (A library, B 0 add, 1 delete, 2 edit),
    // 80 custom attributes, 81 members (A std::list<EventIdItem>* of libraries, B 0 import,
    // 1 delete, 2 edit).
    // Creates the attributes of ids 1-5 that are missing; existing names and flags are kept.
    int InitCustomProperty(const std::list<CCustomProperty>& props);
    int GetAllCustomProperty(std::list<CCustomProperty>& props);
    int FaceGetPropertyInfo(long long id, CCustomProperty& prop);
    int FaceEditProperty(CCustomProperty& prop);
    // Libraries of a kind in library order; one library.
    int FaceGetLib(tagFaceLibType type, std::list<CFaceLibInfo>& libs);
    int FaceGetLibInfo(long long id, CFaceLibInfo& lib);
    // Adds (writes the new id) or renames a library: 7 for a name in use, 2100 past the limit.
    int FaceAddLib(CFaceLibInfo& lib);
    int FaceEditLib(CFaceLibInfo& lib);
    int FaceDeleteLib(long long id);
    // One page of a library's members (id order) and the library's member count.
    int FaceQueryLib(long long lib, const CFaceMemberQueryCond& cond, int& total, std::list<CFaceInfo>& members);
    // Deletes members; each row gets its own result.
    int FaceDelete(long long lib, std::list<CBatchTaskResult>& rows);
    // Stores a member's fields; the stored photo, picture name, extra text and the attribute
    // values the record does not carry are kept.
    int FaceEditInfo(long long lib, const CFaceInfo& member);
    // Checks the photo (undecodable bytes refused) and scales a large one down.
    int FaceProcessPic(CFaceInfo& member);
    // Adds a member and writes its id: 2097 photo too large, 2102 library full, 2103 empty ID
    // number, 2104 ID number already in the library.
    int FaceImport(long long lib, CFaceInfo& member);
    // 1 while a monitoring task uses the library, else 0.
    int isFaceLibMonitor(long long lib);
    // (end of face libraries section)

    // ---- face monitoring tasks and alarms -----------------------------------------------------
    int FaceGetTaskList(tagFaceLibType type, std::list<CFaceTaskInfo>& tasks);
    int FaceGetTaskInfo(long long id, CFaceTaskInfo& task);
    // Stores a new task (id -1) or changes one; raises 82 on group 21.
    int FaceAddTaskInfo(CFaceTaskInfo& task);
    int FaceModifyTaskInfo(CFaceTaskInfo& task);
    // Deletes the listed task ids; a result per row.
    int FaceDeleteTaskInfoList(std::list<CBatchTaskResult>& rows);
    // Non-zero for a camera of any monitoring task.
    int isFaceChnMonitor(long long chn);
    int FaceGetAlarmDetial(long long alarmId, tagFaceLibType type, CFaceAlarmLogInfo& alarm);

    // ---- recognition subscriptions of live panes ---------------------------------------------
    // Keyed by the pane handle's value, never dereferenced; one channel per handle and kind;
    // all end with the session. Face (0) takes channels of devices with smartFlags 4 or 8,
    // with permission 21 and the live right; vehicle (1) channels of category-5 devices, with
    // permission 24. A refused channel is not subscribed and the call answers 0. Subscribe and
    // unsubscribe answer non-zero exactly when the set of subscribed channels changed.
    int SmartSubscribe(tagSmartSubscribeInfo kind, long long chn, void* hwnd);
    int SmartUnsubscribe(tagSmartSubscribeInfo kind, void* hwnd);
    int SmartSubscribeGetList(tagSmartSubscribeInfo kind, std::list<long long>& channels);
    int SmartSubscribeClear();
    // (end of recognition subscriptions section)

    // ---- face records (pass-through and alarm records) ----------------------------------------
    // Kind 0 needs permission 23, kind 1 permission 21 (2026; 2001 before login). Counts the
    // records matching the condition (items as (key, op) of the face record pages, values bound;
    // others answer 2) and keeps the result per kind, newest first; a refused query keeps the
    // previous result.
    int FaceAlarmQueryElement(const CAlarmQueryCond& cond, const tagFaceRecordType& type, int& total);
    // Replaces the list with the kept records start to start + count - 1 (none past the end),
    // with all their pictures.
    int FaceAlarmGetElement(int start, int count, const tagFaceRecordType& type, std::list<CFaceAlarmLogInfo>& list);
    // Fills snapPic of the record with alarmId.
    int FaceGetBigPicSingle(CFaceAlarmLogInfo& alarm);

    // ---- vehicle recognition: watch-list tasks and record pictures ----------------------------
    // Reads before login answer 0 with nothing. Tasks need permission 26 (2026; changes 2001
    // before login); every stored change raises 86 on group 25.
    // The plate province prefixes (one character each, UTF-8) in display order.
    int VehicleGetPlateProvince(std::list<std::string>& provinces);
    int VehicleGetTaskList(std::list<CVehicleTaskInfo>& tasks);
    int VehicleGetTaskInfo(int taskId, CVehicleTaskInfo& task);
    // Stores a new task (id -1, writes the new id) or changes one: 2 for a name outside 1-20
    // characters, a start not before the end or a cause outside 0-4 and 65535; 2097 for a photo
    // over 2097152 bytes, 5028 for one that is no image; 8 for an unknown task.
    int VehicleAddTaskInfo(CVehicleTaskInfo& task);
    int VehicleModifyTaskInfo(CVehicleTaskInfo& task);
    // Deletes the listed task ids; a result per row (8 for an unknown id).
    int VehicleDeleteTaskInfoList(std::list<CBatchTaskResult>& rows);
    // Fill snapshotPicData, or vehiclePicData of an alarm record, of the stored record with the
    // record's recordId (8 for an unknown record).
    int VehicleGetRecordPicSingle(CVehicleRecordLogInfo& record);
    int VehicleGetConPicSingle(CVehicleRecordLogInfo& record);

    // ---- vehicle records: query and pages -----------------------------------------------------
    // Type 0 (passing) needs permission 25, type 1 (alarm) 27 (2026; 2001 before login). Counts
    // the records of the type matching the condition: (1,3)/(1,4) time from/to (inclusive,
    // decimal seconds), (0,5) camera and (15,5) plate contain (values bound), (16,0) vehicle type,
    // (17,0) plate colour, (18,0) vehicle colour, for type 1 (19,0) cause (5 any), closed by
    // (1,7,""); anything else answers 2 and keeps the previous result. The result is kept per
    // type, newest first.
    int VehicleRecordQueryElement(const CAlarmQueryCond& cond, tagVehicleRecordType type, int& count);
    // Replaces the list with the kept records start to start + count - 1 (none past the end or
    // before any query), with their plate pictures; callable from any thread.
    int VehicleRecordGetElement(int start, int count, tagVehicleRecordType type,
                                std::list<CVehicleRecordLogInfo>& records);

    // ---- access control ---------------------------------------------------------------------
    // Reads before login answer 0 with nothing. Door commands need permission 17, person and
    // card changes 18, log searches 16 (2026; 2001 before login). Person and card changes raise
    // on group 17 after storing: 77 per person (A std::list<long long>* with its id, B 0 add,
    // 1 delete, 2 modify), 78 per card change (A likewise with the person, B 0 add, 1 delete);
    // the lists are valid during Update only.
    // Opens (0) or closes (1) doors; per row 8 for an id that is no door, the channel's status
    // for an offline door, 2026 without the door right (0x80), else the state is stored. One
    // resource-tree event (group 0, type 35) follows when a door changed.
    int DoorSetCommand(tagDoorAction action, std::list<CBatchTaskResult>& rows);
    // 0 reads personId, 1 adds (writes the new id), 2 modifies. Texts over their limits (name
    // 1-20 characters and not blank, ID number, phone, company, department 20, remarks 40) answer 2.
    int ACSPersonCtrl(tagACSPersonType type, CAcsPerson& person);
    // Every person in id order.
    int GetACSPersonlist(std::list<CAcsPerson>& persons);
    // A result per row (8 for an unknown id); a person's cards go with it.
    int BatchDeleteACSPerson(std::list<CBatchTaskResult>& rows);
    // Adds a card (number 1-20 characters, not blank) and writes its id; 7 for a number in use,
    // 8 for an unknown person.
    int AddACSPersonCardInfo(long long personId, CAcsPersonCard& card);
    // A person's cards in card order.
    int GetACSPersonCardList(long long personId, std::list<CAcsPersonCard>& cards);
    int DeleteACSPersonCardInfo(long long cardId);
    // One page of the logs meeting every condition, newest event first (then id), and the
    // number of all matches. Conditions: (2,3), (2,4), (0,5), (1,5), (3,5) only; condCount
    // equal to the list size; pageSize 1-1000, pageStart 0 or more; else 2. On failure the
    // list is empty and the count 0.
    int FindACSLogs(CAcsLogQueryInfo& info, std::list<CAcsLog>& records, int* count) const;
    // (end of access control section)

    // ---- cloud account --------------------------------------------------------------------
    // NAT type between this client and the cloud of an area (0 China, 1 international):
    // 0 unidentified, 2 no NAT, 3 UDP blocked, 4 full cone, 5 restricted cone,
    // 6 port restricted cone, 7 symmetric, 8 no NAT behind a symmetric UDP firewall.
    int GetNatType(int area, int& type);

    // ---- cloud device account (device management's cloud page) ----------------------------
    // Separate from SessionLoginCloud and from the operator's login: reads need only this
    // login; changes also need the operator's login and permission 28 (2001, 2026).
    // Wrong user or password 5013; a failed login leaves no account logged in.
    int MyCloudLogin(const char* user, const char* password);
    int MyCloudLogout();
    int MyCloudRefresh();
    int MyCloudGetLoginUser(std::string& user);
    // 0 the account registration page, 1 password recovery (opened through the desktop).
    int MyCloudGotoWebUrl(int page);
    // Local name of a device of the account (empty when none); answers from memory.
    std::string MyCloudGetAlias(long long id) const;
    // sync 1 also renames the device on the cloud account (own devices).
    int MyCloudRenameDevice(long long id, const char* name, int sync) const;
    // 5012 unknown account, 2052 the account itself.
    int MyCloudShareDevice(long long id, const CShareDevInfo& info);
    int MyCloudGetShareList(std::list<CShareDevInfo>& shares);
    // Ends a share received by the account.
    int MyCloudUnShareDevice(long long id);
    // Withdraws a share made by the account (devText and otherAccount name it).
    int MyCloudUnShareDevice(const CShareDevInfo& share);
    int DevGetCloudDeviceList(tagDevCloudType type, std::list<CDeviceBean>& devices);
    // The four lists in tagDevCloudType order.
    int DevGetCloudDeviceList(std::list<CDeviceBean>& mineAll, std::list<CDeviceBean>& shareAll,
                              std::list<CDeviceBean>& mineManaged, std::list<CDeviceBean>& shareManaged);
    // manage 1 makes the devices devices of this client (events 34, 35), 0 releases them.
    int DevUpdateManageState(std::list<long long>& ids, int manage);
    // (end of cloud section)

private:
    CServiceManager();
    ~CServiceManager();
    CServiceManager(const CServiceManager&) = delete;
    CServiceManager& operator=(const CServiceManager&) = delete;
};
