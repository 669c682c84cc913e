#pragma once
// Test-only changes of organisations, devices, channels and favourites, made as the library
// makes them: stored first, then reported with event 35 (36 for favourites) on group 0.
#include <QList>
#include <QString>
#include <QUrl>
#include "svc_types.h"

class CCustomizedInfo;
class CDiskListInfo;

namespace SvcTesting {

// Status of a device and of every channel it carries (0, 2014, 5095 online).
void SetDeviceStatus(DEV_ID device, int status);
void SetChannelStatus(CHN_ID channel, int status);
void SetChannelName(CHN_ID channel, const QString& name);
// Smart-playback and frame-step flags of a video channel.
void SetChannelPlaybackFlags(CHN_ID channel, int smartPlayback, int frameStep);
// Adds a camera device of the given kind with `channels` video channels to an organisation
// (0 channels: a device without channels); returns the device id.
DEV_ID AddDevice(ORG_ID org, int kind, const QString& name, int channels, int category = 0);
// Adds a logical organisation (kind 0 or 2) below parent, holding the given channels.
void AddLogicOrg(ORG_ID id, ORG_ID parent, int kind, const QString& name, const QList<CHN_ID>& channels);
// Replaces the list of logical roots.
void SetRootOrgs(const QList<ORG_ID>& roots);
// Removes the favourites altogether (GetCollectRoot then fails).
void DropFavourites();
// Channel ids of a favourites folder, in stored order.
QList<CHN_ID> FolderChannels(ORG_ID folder);
// The logged-in user's rights word on a channel from now on (-1: back to the computed one);
// Reset drops every such change.
void SetChannelRights(CHN_ID channel, int rights);
// The same for every channel at once (a channel's own override still wins).
void SetAllChannelRights(int rights);
// Further channel k (k >= 1) of a device.
CHN_ID FurtherChannel(DEV_ID device, int k);

// ---- device management ------------------------------------------------------------------
// Adds `count` top-level devices of a class (0 encoding, 1 decoding) and kind at once, online,
// one channel each, as the library stores them; returns their ids. Raises 34 and 35.
QList<DEV_ID> AddDevices(int count, int category, int kind);
// A host of the simulated network answering to the credentials.
void AddNetworkHost(const QString& address, const QString& user, const QString& password, int category = 0,
                    int kind = 2, int channels = 1);
// The customisation record (section 900) from now on; null restores the build's. Reset keeps it.
void SetCustomizedInfo(const CCustomizedInfo* info);
// Every call of op whose first journal argument is firstArg answers code (until Reset/ClearFaults).
void FailFor(const QString& op, const QString& firstArg, int code);
// Remote configuration pages asked for since the last Reset (none is opened while testing).
QList<QUrl> OpenedUrls();
// How long a restarted device stays offline (3000 ms unless changed; Reset restores it).
void SetRebootDelayMs(int ms);
// Video channels the site may hold before event 94 (1024 unless changed; Reset restores it).
void SetChannelLimit(int channels);
// The stored (encrypted) password of a device, as the store holds it.
QString StoredDevicePassword(DEV_ID device);

// ---- device status --------------------------------------------------------------------
// Disks a recorder reports from now on (null: back to the demo ones); Reset clears it.
void SetDeviceDisks(DEV_ID device, const CDiskListInfo* disks);
// Recording state of a camera or device code (1, 0; -1 back to the recording index).
void SetRecordingState(const QString& code, int state);
// The code DevGetAllDevAndCameraMap gives a video channel.
QString CameraCode(CHN_ID channel);

} // namespace SvcTesting
