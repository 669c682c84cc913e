#pragma once
// Organisations, devices, channels and favourites kept in memory for fast look-ups.
// The store is the master copy; every change reloads the snapshot, and callers made per
// paint or per filter read the snapshot without touching the store.
#include "svc_enums.h"
#include "svc_rec_org.h"
#include "svc_rec_ptz.h"
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace svc {
namespace org {

// Upper half of a further channel of a device: ((kFurtherChannelBase + k) << 32) | device.
constexpr long long kFurtherChannelBase = 0x40000000LL;
inline CHN_ID furtherChannelId(DEV_ID dev, int k)
{
    return static_cast<CHN_ID>(((kFurtherChannelBase + k) << 32) | (static_cast<unsigned long long>(dev) & 0xFFFFFFFFULL));
}
// Device named by the low 32 bits of a channel id, sign-extended.
inline DEV_ID deviceOfChannel(CHN_ID id) { return static_cast<DEV_ID>(static_cast<int32_t>(id & 0xFFFFFFFF)); }
// Ability bit of an audio channel whose broadcast voice can be switched on its own.
constexpr int kAbilityBroadcastSwitch = 0x100;
inline bool isOnlineStatus(int status) { return status == 0 || status == 2014 || status == 5095; }

// What the video family needs of a channel per paint or per filter.
struct ChannelSummary
{
    CHN_ID id = 0;
    DEV_ID deviceId = 0;       // device the channel is listed under (the recorder for recorder channels)
    int type = 0;              // tagChannelType
    std::string name;
    int status = 0;
    bool online = false;
    int streamCount = 1;
    bool ptz = false;
    bool fisheye = false;
    int rights = 0;
};

struct Snapshot
{
    std::map<ORG_ID, COrgBean> orgs;                          // organisations (kind 0 and 2)
    std::map<ORG_ID, std::vector<ORG_ID>> orgChildren;        // parent -> children in order
    std::map<ORG_ID, std::vector<DEV_ID>> orgDevices;         // org -> top-level devices in order
    std::unordered_map<DEV_ID, CDeviceBean> devices;          // every device, sub-devices included
    std::unordered_map<CHN_ID, CChannelBean> channels;        // rights left 0 (filled per read)
    std::unordered_map<CHN_ID, bool> fisheye;
    std::map<DEV_ID, std::vector<CHN_ID>> deviceChannels;     // device listed under -> channels in order
    std::map<DEV_ID, std::vector<CHN_ID>> subDeviceChannels;  // camera sub-device -> its channels
    std::map<ORG_ID, COrgBean> logicOrgs;                     // logical organisations and favourites folders
    std::map<ORG_ID, std::vector<ORG_ID>> logicChildren;
    std::map<ORG_ID, std::vector<CHN_ID>> logicChannels;
    std::vector<ORG_ID> roots;
    ORG_ID collectRoot = 0;                                   // 0: no favourites
    std::map<CHN_ID, std::vector<CResourceBean>> presets;
};

// The current snapshot (loaded from the store when stale). Never null.
std::shared_ptr<const Snapshot> snapshot();
// Marks the snapshot stale after a change of the store.
void invalidate();

// Rights word of the logged-in user on a channel listed under a device (0 nobody logged in).
int channelRights(CHN_ID channel, DEV_ID listedUnder);
// Test control: a channel's rights word in place of the computed one, or every channel's
// (-1 removes it).
void setRightsOverride(CHN_ID channel, int rights);
void setAllRightsOverride(int rights);
void clearRightsOverrides();

// Entry check of every change of devices and device groups (permission 28): 0 when allowed,
// else 2001 (nobody logged in) or 2026.
int requireDeviceRight();

// Sources whose records (alarms, face, vehicle and access-control records) the logged-in user
// may read: every source for the Super Administrator; for administrators and operators the
// cameras, other channels and devices they hold live view on, the doors they hold the door
// right on (0x80) and the alarm points they hold the alarm point right on (0x40). None while
// nobody is logged in.
struct RecordSources
{
    bool all = false;
    std::vector<long long> ids;   // ascending
    QString json;                 // the ids as a JSON array (empty when all)
    bool contains(long long id) const;
};
// Computed once per session rights, snapshot and rights overrides.
std::shared_ptr<const RecordSources> recordSources();
// Restricts a query to the readable sources: adds "column IN (...)" to `where` (empty or
// " WHERE ...") with the ids as one bound value at the end of binds; nothing when all are readable.
void restrictToSources(const RecordSources& sources, const QString& column, QString& where, QVariantList& binds);
// Whether the logged-in user may read the records of one source (channel, door or device id).
bool recordSourceReadable(long long source);

// Output formats (tagVideoFmt, ascending) a decoding output offers; the test control replaces
// an output's list (an empty list offers none) until the next reset.
std::list<int32_t> decodeFormats(CHN_ID output);
void setDecodeFormats(CHN_ID output, const std::list<int32_t>& formats);
void clearDecodeFormats();

// Memory look-ups for the other families.
bool findChannel(CHN_ID id, ChannelSummary& out);
bool findDevice(DEV_ID id, CDeviceBean& out);
// The channel record as GetChnInfo gives it (rights filled); group member ids resolve to the
// member device's own channel.
bool readChannel(const Snapshot& s, CHN_ID id, CChannelBean& out);

} // namespace org
} // namespace svc
