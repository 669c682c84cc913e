// Wall set-up: the checks of a wall record, decoding-device capabilities, output states.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_wall.h"
#include <QString>
#include <algorithm>
#include <cmath>
#include <set>

namespace svc {
namespace wall {
namespace {

constexpr int kMostScreens = 36;       // rows and columns of any wall
constexpr int kKindPmr = 128;
constexpr int kKindsDecoder = 0x20C;   // decoders 0x4, 0x8, decoding cards 0x200

// Two ways a wall counts as using a device: the device is the wall's decoder, or it owns any
// output bound to one of the wall's screens. A wall is counted once even when several of its
// outputs sit on the device.
bool usesDevice(const CVideoWallInfo& w, DEV_ID device)
{
    if (w.decoderId == device)
        return true;
    for (const auto& kv : w.screenBindings)
        if (org::deviceOfChannel(kv.second.outputId) == device)
            return true;
    return false;
}

// Formats offered by the decoding outputs of the online decoders (and cards).
std::list<int32_t> decoderFormats()
{
    // The set drops duplicate formats and sorts them. For example, outputs offering {14, 18} and
    // {18, 20} give the list {14, 18, 20}.
    std::set<int32_t> all;
    auto s = org::snapshot();
    for (const auto& kv : s->channels) {
        if (kv.second.channelType != CHANNEL_TYPE_DECODE_OUT)
            continue;
        auto d = s->devices.find(kv.second.deviceId);
        // An output counts only when its device is known, has any of the decoder or card kind
        // bits, and is online. Offline decoders add no formats.
        if (d == s->devices.end() || !(d->second.deviceKind & kKindsDecoder) || !org::isOnlineStatus(d->second.status))
            continue;
        for (int32_t f : kv.second.decode.formats)
            all.insert(f);
    }
    return std::list<int32_t>(all.begin(), all.end());
}

bool offers(const std::list<int32_t>& formats, int format)
{
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

} // namespace

int deviceCapability(int wallKind, DEV_ID device, CPMRCapability& cap)
{
    CDeviceBean dev;
    const bool known = org::findDevice(device, dev);
    // Unit walls need a device of exactly kind 128 (an equality test, not a bit test). Any other
    // wall kind falls through to the generic decoder limits, which ignore the device and always
    // succeed.
    if (wallKind == VIDEO_WALL_KT) {
        if (!known || dev.deviceKind != kKindPmr)
            return SVC_ERR_NOT_FOUND;
        CPMRCapability c;
        c.maxScenes = 16;
        c.maxRows = 6;
        c.maxColumns = 6;
        c.maxDecodeWnds = 16;
        // Only device id 132 gets the free-window, LED and overlap limits. Every other unit takes
        // the two-wall branch.
        if (device == 132) {
            // The Decoding Unit: one wall, free windows and LED strips.
            c.maxWallsPerDevice = 1;
            c.minWndWidth = 352;
            c.minWndHeight = 288;
            c.maxLeds = 4;
            c.ledMaxLines = 3;
            c.ledTextBytes = 300;
            c.overlapSupported = 1;
            c.splitSupport = 2;
            c.roamingSupported = 1;
            c.openWndMode = 3;
            c.formats = {13, 14, 18, 20};
        } else {
            // Other units: two walls whose windows follow the screens.
            c.maxWallsPerDevice = 2;
            c.splitSupport = 1;
            c.formats = {14, 18, 20, 26};
        }
        c.layouts = {0, 3, 8, 11, 15};
        cap = c;
        return SVC_OK;
    }
    CPMRCapability c;
    c.maxWallsPerDevice = 20;
    c.maxScenes = 16;
    c.maxRows = kMostScreens;
    c.maxColumns = kMostScreens;
    c.maxDecodeWnds = 64;
    c.splitSupport = 1;
    c.openWndMode = 1;
    c.layouts = {0, 3, 11};
    // The formats are taken from the outputs online at the time of the call, so the same wall can
    // get a different list later.
    c.formats = decoderFormats();
    cap = c;
    return SVC_OK;
}

void completeCapability(const CVideoWallInfo& wall, CPMRCapability& cap)
{
    CPMRCapability base;
    // When the wall's own kind yields nothing (a unit wall whose device is gone or no longer a
    // unit), the generic decoder limits serve as the base. That call cannot fail.
    if (deviceCapability(wall.wallType, wall.decoderId, base) != SVC_OK)
        deviceCapability(VIDEO_WALL_DC, wall.decoderId, base);
    // Only limits stored as 0 or less, and an empty format list, are filled in. Layouts, window
    // sizes and every other field keep the stored values.
    if (cap.maxWallsPerDevice <= 0)
        cap.maxWallsPerDevice = base.maxWallsPerDevice;
    if (cap.maxScenes <= 0)
        cap.maxScenes = base.maxScenes;
    if (cap.maxRows <= 0)
        cap.maxRows = base.maxRows;
    if (cap.maxColumns <= 0)
        cap.maxColumns = base.maxColumns;
    if (cap.formats.empty())
        cap.formats = base.formats;
}

bool outputBoundElsewhere(CHN_ID output, WALL_ID except)
{
    // This walks every wall in memory and can stop at the first match. `except` lets an edited
    // wall keep its own outputs.
    for (const CVideoWallInfo& w : all()) {
        if (w.wallId == except)
            continue;
        for (const auto& kv : w.screenBindings)
            if (kv.second.outputId == output)
                return true;
    }
    return false;
}

int checkWall(const CVideoWallInfo& wall)
{
    if (wall.wallType < VIDEO_WALL_DC || wall.wallType > VIDEO_WALL_CARD)
        return SVC_ERR_INVALID_PARAM;
    CVideoWallInfo stored;
    // An id of 0 or less means a new wall; addWall passes -1. A positive id must name a stored
    // wall, else NOT_FOUND is returned before any other check.
    const bool editing = wall.wallId > 0;
    if (editing && !find(wall.wallId, stored))
        return SVC_ERR_NOT_FOUND;

    const QString name = QString::fromStdString(wall.name);
    // The length is counted in QString UTF-16 units, so 20 characters, not 20 bytes.
    if (name.isEmpty() || name.size() > 20)
        return SVC_ERR_INVALID_PARAM;
    for (const CVideoWallInfo& w : all())
        if (w.wallId != wall.wallId && w.name == wall.name)
            return SVC_ERR_NAME_EXISTS;

    CPMRCapability cap;
    if (editing) {
        // An edit judges sizes against the wall's stored capability, with its gaps filled from the
        // device. A new wall uses the device alone, and its error (NOT_FOUND for a missing unit)
        // is returned as is.
        cap = capability(wall.wallId);
        completeCapability(wall, cap);
    } else if (const int code = deviceCapability(wall.wallType, wall.decoderId, cap)) {
        return code;
    }
    // The capability can only narrow the 36 limit. For example, maxRows 6 gives 6, while 0 or 40
    // give 36.
    const int mostRows = std::min(cap.maxRows > 0 ? cap.maxRows : kMostScreens, kMostScreens);
    const int mostCols = std::min(cap.maxColumns > 0 ? cap.maxColumns : kMostScreens, kMostScreens);
    if (wall.rows < 1 || wall.rows > mostRows || wall.columns < 1 || wall.columns > mostCols)
        return SVC_ERR_INVALID_PARAM;
    // The per-unit wall limit applies only to new unit walls; an edit never counts its own wall
    // twice. With maxWallsPerDevice 2 and two unit walls on the device, a third is refused with
    // SVC_ERR_RANGE.
    if (wall.wallType == VIDEO_WALL_KT && !editing) {
        int walls = 0;
        for (const CVideoWallInfo& w : ofDevice(wall.decoderId))
            walls += w.wallType == VIDEO_WALL_KT ? 1 : 0;
        if (cap.maxWallsPerDevice > 0 && walls >= cap.maxWallsPerDevice)
            return SVC_ERR_RANGE;
    }

    if (wall.videoFormat < 0 || wall.videoFormat > 26)
        return SVC_ERR_INVALID_PARAM;
    if (wall.wallType == VIDEO_WALL_KT && !offers(cap.formats, wall.videoFormat))
        return SVC_ERR_INVALID_PARAM;
    // Screens are numbered 1 to rows × columns. For example, a 3 × 4 wall accepts keys 1..12 in
    // screenFormats and screenBindings.
    const long long screens = static_cast<long long>(wall.rows) * wall.columns;
    for (const auto& kv : wall.screenFormats)
        if (kv.first < 1 || kv.first > screens || kv.second < 0 || kv.second > 26)
            return SVC_ERR_INVALID_PARAM;

    std::set<CHN_ID> seen;
    std::set<CHN_ID> kept;   // outputs the stored wall binds already
    for (const auto& kv : stored.screenBindings)
        kept.insert(kv.second.outputId);
    auto s = org::snapshot();
    for (const auto& kv : wall.screenBindings) {
        const CHN_ID output = kv.second.outputId;
        // `seen` refuses the same output bound to two screens of this wall.
        if (kv.first < 1 || kv.first > screens || !seen.insert(output).second)
            return SVC_ERR_INVALID_PARAM;
        auto c = s->channels.find(output);
        if (c == s->channels.end() || c->second.channelType != CHANNEL_TYPE_DECODE_OUT)
            return SVC_ERR_INVALID_PARAM;
        // A unit wall may bind only its own unit's outputs.
        if (wall.wallType == VIDEO_WALL_KT && c->second.deviceId != wall.decoderId)
            return SVC_ERR_INVALID_PARAM;
        // Formats of the outputs decide on walls of decoders and cards; a unit's are its own.
        if (wall.wallType != VIDEO_WALL_KT) {
            auto own = wall.screenFormats.find(kv.first);
            // A screen without its own format is checked against the wall's format.
            const int format = own != wall.screenFormats.end() ? own->second : wall.videoFormat;
            if (!offers(c->second.decode.formats, format))
                return SVC_ERR_INVALID_PARAM;
        }
        // Outputs the stored wall already binds skip the other-walls search. A clash with another
        // wall returns NAME_EXISTS, the same code as a taken name.
        if (!kept.count(output) && outputBoundElsewhere(output, wall.wallId))
            return SVC_ERR_NAME_EXISTS;
    }
    return SVC_OK;
}

} // namespace wall
} // namespace svc

using namespace svc;

int CServiceManager::VideoWallCheckWallExist(CVideoWallInfo& wall)
{
    SVC_ENTER("VideoWallCheckWallExist", wall.wallId, wall.wallType, wall.decoderId, wall.rows, wall.columns,
              wall.videoFormat);
    if (const int code = requirePermission(7))
        return code;
    return wall::checkWall(wall);
}

int CServiceManager::VideoWallGetDevWallNum(long long devId)
{
    SVC_ENTER("VideoWallGetDevWallNum", devId);
    int count = 0;
    for (const CVideoWallInfo& w : wall::all())
        count += wall::usesDevice(w, devId) ? 1 : 0;
    return count;
}

int CServiceManager::CheckDecDevWallExist(long long devId, tagVideoWallType type)
{
    SVC_ENTER("CheckDecDevWallExist", devId, type);
    for (const CVideoWallInfo& w : wall::all())
        if (w.wallType == type && wall::usesDevice(w, devId))
            return 1;
    return 0;
}

int CServiceManager::KtDevGetCap(long long devId, CPMRCapability& cap)
{
    SVC_ENTER("KtDevGetCap", devId);
    return wall::deviceCapability(VIDEO_WALL_KT, devId, cap);
}

int CServiceManager::DevGetChannelStatus(long long output, long long wallId, int32_t& status)
{
    SVC_ENTER("DevGetChannelStatus", output, wallId);
    org::ChannelSummary c;
    if (!org::findChannel(output, c))
        return SVC_ERR_NOT_FOUND;
    // Status is 1 when a wall other than wallId binds the output, else 0. It stays untouched when
    // the channel is unknown.
    status = wall::outputBoundElsewhere(output, wallId) ? 1 : 0;
    return SVC_OK;
}

void CCommonUtil::GetDefaultWallLayout(unsigned count, int& rows, int& columns)
{
    // The nearest square with columns >= rows, within 36 x 36.
    const int n = static_cast<int>(std::min<unsigned>(std::max(count, 1u), 36u * 36u));
    // For example, count 10 gives columns = ceil(√10) = 4 and rows = (10 + 3) / 4 = 3. Count 0 is
    // treated as 1 (1 × 1), and counts above 1296 are clamped to 36 × 36.
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    rows = (n + columns - 1) / columns;
}
