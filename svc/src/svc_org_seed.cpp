// Demo site: organisations, devices of every kind with their channels, logical groups,
// favourites and PTZ presets.
#include "svc_org_store.h"
#include "svc_org_devices.h"
#include "svc_devcfg.h"
#include "svc_secret.h"
#include "svc_session.h"
#include "svc_store.h"

namespace svc {
namespace org {
namespace {

// Each demo device is one positional row, and the fields after status keep their defaults unless
// an entry writes every field before them. For example, {110, -1, 2, "Lobby Camera", 0, 2, 0, 0,
// "", 0, 4} reaches smart = 4, and {120, -1, 2, "NVR Backup", 0, 1, 0, 1} sets only notice = 1.
struct DevRow
{
    DEV_ID id;
    DEV_ID parent;
    ORG_ID org;
    const char* name;
    int category;
    int kind;
    int status;
    int notice = 0;
    // device() dereferences this pointer, so it must never be null. A non-empty serial is what
    // turns cloud_online and managed on for the row, as the "CLD..." serials of devices 150, 151,
    // 153 and 154 do.
    const char* serial = "";
    int refresh = 0;
    int smart = 0;
};

// Positional fields in the order id, dev, type, name, status, ptz, streams, fisheye, audioCam,
// linked, subKind, state, people. So {further(101, 4), 101, 3, "NVR Alarm Out 1", 0, 0, 1, 0, 0,
// 0, 0, 1} sets state = 1, and {further(140, 3), ...} sets subKind = 1 with state = 0.
struct ChnRow
{
    CHN_ID id;
    DEV_ID dev;
    int type;
    const char* name;
    int status = 0;
    int ptz = 0;
    int streams = 1;
    int fisheye = 0;
    int audioCam = 0;
    CHN_ID linked = 0;
    int subKind = 0;
    // The -1 default is kept in the store. load() turns a negative state on a decode output into
    // the current format 20.
    int state = -1;
    int people = 0;
};

// Adds one row to the physical organisation tree. Parent 0 makes a top-level organisation, as with
// 1 and 7.
void org(ORG_ID id, ORG_ID parent, int kind, const char* name, int pos)
{
    Store::exec(QStringLiteral("INSERT INTO res_orgs (id, parent, kind, name, pos) VALUES (?, ?, ?, ?, ?)"),
                {id, parent, kind, QString::fromUtf8(name), pos});
}

void device(const DevRow& d, int pos)
{
    Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, model, version, category, kind, "
                               "status, notice, code, serial, refresh, smart, cloud_online, managed) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {d.id, d.parent, d.org, pos, QString::fromUtf8(d.name),
                 QStringLiteral("192.168.%1.%2").arg(1 + d.id / 250).arg(d.id % 250), 6036,
                 QStringLiteral("QV-%1").arg(d.kind), QStringLiteral("V2.4.%1").arg(d.id % 10), d.category, d.kind,
                 d.status, d.notice, QStringLiteral("QVD%1").arg(d.id, 6, 10, QLatin1Char('0')), QString::fromUtf8(d.serial),
                 d.refresh, d.smart, *d.serial ? 1 : 0, *d.serial ? 1 : 0});
}

// Some video channels offer no smart playback (id % 4 == 3) or no frame stepping (id % 5 == 4).
void channel(const ChnRow& c, int pos)
{
    // Smart playback and frame stepping are set only on type-0 channels. For example, Reception
    // Camera 103 (103 % 4 == 3) gets smart_playback 0, and Stairs Camera 104 (104 % 5 == 4) gets
    // frame_step 0. The ptz value also sets ability bit 0x8 and is copied into recorded_patrol.
    const bool video = c.type == 0;
    Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, status, ptz, ability, streams, recorded_patrol, "
                               "fisheye, smart_playback, frame_step, audio_cam, linked, sub_kind, state, people) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.id, c.dev, c.type, pos, QString::fromUtf8(c.name), c.status, c.ptz, c.ptz ? 0x8 : 0, c.streams,
                 c.ptz, c.fisheye, video && c.id % 4 != 3 ? 1 : 0, video && c.id % 5 != 4 ? 1 : 0, c.audioCam, c.linked, c.subKind, c.state, c.people});
}

// Shorthand for the id of a device's k-th channel that does not reuse a device id, such as
// further(101, 1) for NVR Audio 1.
CHN_ID further(DEV_ID dev, int k) { return furtherChannelId(dev, k); }

// ---- device access: credentials, domain and DDNS addresses, the simulated network -------

// Every demo device answers to "admin" with the demo users' password; the stored password is
// the installation key's sealed form.
void seedDeviceAccess()
{
    // The password is sealed once, and that same sealed text goes into every device row and every
    // simulated host below.
    const QString sealed = sealSecret(demoUsersPassword().toUtf8());
    Store::exec(QStringLiteral("UPDATE res_devices SET user_name = 'admin', password = ?, "
                               "config_text = CASE category WHEN 1 THEN 'Decoder' ELSE 'Video Channels' END"),
                {sealed});
    // A recorder reached by its domain name, a camera through the DDNS service.
    Store::exec(QStringLiteral("UPDATE res_devices SET address = ?, display_address = ? WHERE id = 120"),
                {QStringLiteral("nvr-backup.quorvex.example"), QStringLiteral("nvr-backup.quorvex.example")});
    // Only this camera gets address_kind 2. Every other device keeps the schema default of 1.
    Store::exec(QStringLiteral("UPDATE res_devices SET address = ?, display_address = ?, address_kind = 2 WHERE id = 115"),
                {QStringLiteral("three-stream.quorvexddns.example"), QStringLiteral("three-stream.quorvexddns.example")});
    // Decoders copy their kind into decoder_model, so Decoder 1 (kind 4) stores 4. Other
    // categories keep the schema default of -1.
    Store::exec(QStringLiteral("UPDATE res_devices SET decoder_model = kind WHERE category = 1"));

    // The simulated network: cameras and recorders on 192.168.2.1-60 (some with a host name),
    // decoders on 192.168.3.1-8.
    auto host = [&sealed](const QString& address, const QString& name, int category, int kind, int channels,
                          const QString& model) {
        Store::exec(QStringLiteral("INSERT INTO res_network (address, host, port, model, version, config_text, serial, category, "
                                   "kind, channels, user_name, password) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?)"),
                    {address, name.isNull() ? QStringLiteral("") : name, category == 1 ? 82 : 80, model, QStringLiteral("V3.1.%1").arg(address.section(QLatin1Char('.'), 3)),
                     category == 1 ? QStringLiteral("Decoder") : QStringLiteral("%1 Video Channels").arg(channels),
                     QStringLiteral("SN%1").arg(address).remove(QLatin1Char('.')), category, kind, channels, sealed});
    };
    // Every tenth address (.10, .20 … .60) is a four-channel recorder, which gives six recorders
    // and fifty-four single-channel cameras. Only .7 also answers to a host name.
    for (int i = 1; i <= 60; ++i) {
        const bool recorder = i % 10 == 0;
        host(QStringLiteral("192.168.2.%1").arg(i), i == 7 ? QStringLiteral("gate.quorvex.example") : QString(), 0,
             recorder ? 1 : 2, recorder ? 4 : 1, recorder ? QStringLiteral("QV-NVR3104") : QStringLiteral("QV-IPC2040"));
    }
    // The eight decoder hosts all share kind 130, four channels and the QV-DEC4130 model.
    for (int i = 1; i <= 8; ++i)
        host(QStringLiteral("192.168.3.%1").arg(i), QString(), 1, 130, 4, QStringLiteral("QV-DEC4130"));
    // The managed devices that are online answer too (a domain device on its own address).
    Store::exec(QStringLiteral("INSERT OR IGNORE INTO res_network (address, host, port, model, version, config_text, serial, category, "
                               "kind, channels, user_name, password) "
                               "SELECT CASE WHEN display_address <> '' THEN '192.168.1.' || id ELSE address END, display_address, port, "
                               "model, version, config_text, code, category, kind, "
                               "(SELECT COUNT(*) FROM res_channels c WHERE c.dev = d.id), 'admin', ? "
                               "FROM res_devices d WHERE parent = -1 AND status IN (0, 2014, 5095)"),
                {sealed});
}

// The seed runs under the same "resources" name and number as the schema registrar in
// svc_org_store.cpp. The order of its steps matters: devices and channels must exist before
// seedDeviceAccess, because its last insert copies device rows and counts their channels.
// invalidate() must come last.
SeedRegistrar g_seedOrgSeed("resources", 10, []() {
    // Organisations: 1 is the organisation tree's root; 6 stays empty (never shown).
    org(1, 0, 0, "Headquarters", 1);
    org(2, 1, 0, "Main Building", 1);
    org(3, 1, 0, "Parking", 2);
    org(4, 3, 0, "Level -1", 1);
    org(5, 1, 0, "Warehouse", 3);
    org(6, 1, 0, "Empty Area", 4);
    // Kind 2 makes Perimeter the device-group organisation. Every other organisation here is kind
    // 0.
    org(8, 1, 2, "Perimeter", 5);
    org(7, 0, 0, "Branch Office", 2);

    // Array order, not id, sets each device's pos. So Encoder 119 sorts after Plate Reader 174,
    // and the snapshot orders devices by pos and then id.
    const DevRow devices[] = {
        // A recorder with four cameras behind it (sub-devices), one of them offline.
        {101, -1, 2, "NVR Main", 0, 1, 0},
        {102, 101, 2, "Entrance Camera", 0, 2, 0},
        {103, 101, 2, "Reception Camera", 0, 2, 0},
        {104, 101, 2, "Stairs Camera", 0, 2, 2014},
        {105, 101, 2, "Roof Camera", 0, 2, 5001},
        // Single- and multi-channel cameras.
        {110, -1, 2, "Lobby Camera", 0, 2, 0, 0, "", 0, 4},
        {111, -1, 2, "Corridor Camera", 0, 2, 0, 0, "", 1},
        {112, -1, 2, "Dual Lens Camera", 0, 256, 0},
        {113, -1, 2, "PTZ Dome", 0, 2, 0},
        {114, -1, 2, "Fisheye Hall", 0, 1024, 0},
        {115, -1, 2, "Three Stream Camera", 0, 2, 2014},
        {116, -1, 2, "One Stream Camera", 0, 2048, 5095},
        {117, -1, 2, "Archive Camera", 0, 2, 2001},
        {118, -1, 2, "Old Camera", 0, 2, 4},
        // A recorder with one camera and a pending notice.
        {120, -1, 2, "NVR Backup", 0, 1, 0, 1},
        {121, 120, 2, "Backup Camera", 0, 2, 0},
        // Parking.
        {170, -1, 3, "Parking Entry", 0, 2, 0},
        {171, -1, 3, "Parking Exit", 0, 2, 5001},
        {172, -1, 4, "Level -1 Camera", 0, 2, 0},
        {174, -1, 3, "Plate Reader", 5, 2, 0},
        // Warehouse: encoder, decoders, alarm hosts and access devices.
        {119, -1, 5, "Encoder", 0, 16, 5001},
        {130, -1, 5, "Decoder 1", 1, 4, 0},
        {131, -1, 5, "Decoder 2", 1, 8, 2001},
        {137, -1, 5, "Decoder 3", 1, 4, 0},
        {132, -1, 5, "Decoding Unit", 1, 128, 0},
        {138, -1, 5, "Decoding Unit 2", 1, 128, 0},
        {133, -1, 5, "TQX Decoder", 1, 129, 0},
        {134, -1, 5, "Wall Decoder", 1, 130, 2001},
        {139, -1, 5, "Decoding Card B", 1, 512, 0},
        {140, -1, 5, "Alarm Host", 6, 4096, 0},
        {141, -1, 5, "Access Controller", 7, 8192, 0},
        {142, -1, 5, "Access Controller 2", 7, 64, 0},
        {143, -1, 5, "Door Controller", 3, 64, 5001},
        // Perimeter (a device-group organisation).
        {173, -1, 8, "Fence Camera", 0, 2, 0},
        // Branch office: cloud devices, special kinds, a platform server.
        {150, -1, 7, "Cloud Camera", 0, 36868, 0, 0, "CLD0001500"},
        {151, -1, 7, "Cloud Recorder", 0, 36869, 0, 1, "CLD0001510"},
        {152, 151, 7, "Cloud Recorder Camera", 0, 2, 0},
        {155, 151, 7, "Cloud Recorder Camera 2", 0, 2, 0},
        {153, -1, 7, "Shared Cloud Camera", 0, 36870, 0, 0, "CLD0001530"},
        {154, -1, 7, "Shared Cloud Camera 2", 0, 36871, 4, 0, "CLD0001540"},
        {160, -1, 7, "Preview Device", 0, 36865, 0},
        {161, -1, 7, "Linkage Device", 0, 36866, 0},
        {162, -1, 7, "Registered Device", 0, 36867, 0},
        {163, -1, 7, "Platform Server", 4, 32, 0},
    };
    // pos runs across the whole array, so devices in different organisations still get distinct
    // positions.
    int pos = 0;
    for (const DevRow& d : devices)
        device(d, ++pos);

    // A camera that is its own device reuses its device id as its channel id. The sub-device
    // cameras 102-105 are channels of recorder 101 (dev = 101), not of themselves.
    const ChnRow channels[] = {
        // Recorder 101: cameras 102-105 as its video channels, recorder audio, alarms, a hidden kind.
        {102, 101, 0, "Entrance Camera", 0, 0, 2},
        {103, 101, 0, "Reception Camera", 0, 0, 2},
        {104, 101, 0, "Stairs Camera", 2014, 0, 2},
        {105, 101, 0, "Roof Camera", 5001, 0, 2},
        {further(101, 1), 101, 4, "NVR Audio 1", 0, 0, 1, 0, 0, 102},
        {further(101, 2), 101, 2, "NVR Alarm In 1"},
        {further(101, 3), 101, 2, "NVR Alarm In 2"},
        {further(101, 4), 101, 3, "NVR Alarm Out 1", 0, 0, 1, 0, 0, 0, 0, 1},
        {further(101, 5), 101, 5, "NVR Internal"},
        {110, 110, 0, "Lobby Camera", 0, 0, 2},
        {111, 111, 0, "Corridor Camera", 0, 0, 2, 0, 0, further(111, 1)},
        {further(111, 1), 111, 4, "Corridor Audio", 0, 0, 1, 0, 1, 111},
        {further(110, 1), 110, 4, "Lobby Audio", 0, 0, 1, 0, 1, 110},
        {further(113, 1), 113, 4, "PTZ Dome Audio", 0, 0, 1, 0, 1, 113},
        {further(171, 2), 171, 4, "Parking Exit Audio", 5001, 0, 1, 0, 1, 171},
        {further(130, 5), 130, 4, "Decoder 1 Audio", 0, 0, 1, 0, 1, 130},
        {112, 112, 0, "Dual Lens Left", 0, 0, 2},
        {further(112, 1), 112, 0, "Dual Lens Right", 0, 0, 2},
        {113, 113, 0, "PTZ Dome", 0, 1, 3},
        {114, 114, 0, "Fisheye Hall", 0, 0, 2, 1},
        {115, 115, 0, "Three Stream Camera", 2014, 0, 3, 0, 0, 0, 0, -1, 1},
        {116, 116, 0, "One Stream Camera", 5095, 0, 1},
        {117, 117, 0, "Archive Camera", 2001, 0, 2},
        {118, 118, 0, "Old Camera", 4, 0, 2},
        {121, 120, 0, "Backup Camera", 0, 0, 2},
        {170, 170, 0, "Parking Entry", 0, 0, 2},
        {171, 171, 0, "Parking Exit", 5001, 0, 2},
        {further(171, 1), 171, 3, "Barrier", 5001, 0, 1, 0, 0, 0, 0, 2},
        {172, 172, 0, "Level -1 Camera", 0, 0, 2},
        {174, 174, 0, "Plate Reader", 0, 0, 2},
        {119, 119, 0, "Encoder Input 1", 5001, 0, 2},
        {further(119, 1), 119, 0, "Encoder Input 2", 5001, 0, 2},
        {further(130, 1), 130, 1, "Decoder 1 Output 1", 0, 0, 1, 0, 0, 0, 0, 20},
        {further(130, 2), 130, 1, "Decoder 1 Output 2", 0, 0, 1, 0, 0, 0, 0, 18},
        {further(130, 3), 130, 1, "Decoder 1 Output 3", 2001},
        {further(130, 4), 130, 8, "Decoder 1 HDMI In", 0, 0, 1},
        {further(131, 1), 131, 1, "Decoder 2 Output 1", 2001},
        {further(131, 2), 131, 1, "Decoder 2 Output 2", 2001},
        {further(132, 1), 132, 1, "Decoding Unit Output 1"},
        {further(132, 2), 132, 1, "Decoding Unit Output 2"},
        {further(132, 3), 132, 1, "Decoding Unit Output 3"},
        {further(132, 4), 132, 1, "Decoding Unit Output 4"},
        {further(132, 5), 132, 1, "Decoding Unit Output 5"},
        {further(132, 6), 132, 1, "Decoding Unit Output 6", 2001},
        {further(133, 1), 133, 1, "TQX Decoder Output 1"},
        {further(134, 1), 134, 1, "Wall Decoder Output 1", 2001},
        // Free outputs for new walls: a decoder, a second unit, a decoding card.
        {further(137, 1), 137, 1, "Decoder 3 Output 1"},
        {further(137, 2), 137, 1, "Decoder 3 Output 2"},
        {further(137, 3), 137, 1, "Decoder 3 Output 3"},
        {further(137, 4), 137, 1, "Decoder 3 Output 4"},
        {further(138, 1), 138, 1, "Decoding Unit 2 Output 1"},
        {further(138, 2), 138, 1, "Decoding Unit 2 Output 2"},
        {further(138, 3), 138, 1, "Decoding Unit 2 Output 3"},
        {further(138, 4), 138, 1, "Decoding Unit 2 Output 4"},
        {further(139, 1), 139, 1, "Decoding Card B Output 1"},
        {further(139, 2), 139, 1, "Decoding Card B Output 2"},
        {further(140, 1), 140, 6, "Zone 1", 0, 0, 1, 0, 0, 0, 0, 3},
        {further(140, 2), 140, 6, "Zone 2", 0, 0, 1, 0, 0, 0, 0, 2},
        {further(140, 3), 140, 6, "Partition 1", 0, 0, 1, 0, 0, 0, 1, 0},
        {further(140, 4), 140, 9, "Emergency Bell", 0, 0, 1, 0, 0, 0, 1},
        {further(141, 1), 141, 7, "Main Door", 0, 0, 1, 0, 0, 0, 0, 0},
        {further(141, 2), 141, 7, "Back Door", 0, 0, 1, 0, 0, 0, 0, 1},
        {further(141, 3), 141, 7, "Server Room Door", 2001, 0, 1, 0, 0, 0, 0, 2},
        {further(143, 1), 143, 7, "Gate Door", 5001},
        {further(143, 2), 143, 6, "Gate Zone", 5001, 0, 1, 0, 0, 0, 0, 3},
        {173, 173, 0, "Fence Camera", 0, 0, 2},
        {150, 150, 0, "Cloud Camera", 0, 0, 2},
        {152, 151, 0, "Cloud Recorder Camera", 0, 0, 2},
        {155, 151, 0, "Cloud Recorder Camera 2", 0, 0, 2},
        {153, 153, 0, "Shared Cloud Camera", 0, 0, 2},
        {154, 154, 0, "Shared Cloud Camera 2", 4, 0, 2},
        {160, 160, 0, "Preview Device", 0, 0, 2},
        {161, 161, 0, "Linkage Device", 0, 0, 2},
        {162, 162, 0, "Registered Device", 0, 0, 2},
        {163, 163, 0, "Platform Channel 1", 0, 0, 2},
        {further(163, 1), 163, 0, "Platform Channel 2", 2001, 0, 2},
    };
    // Channel positions restart at 1 and follow array order across all devices. Within one device,
    // this order is the order the store lists its channels.
    pos = 0;
    for (const ChnRow& c : channels)
        channel(c, ++pos);
    // Audio channels whose broadcast voice can be switched on its own.
    Store::exec(QStringLiteral("UPDATE res_channels SET ability = ability | ? WHERE id IN (?, ?)"),
                {kAbilityBroadcastSwitch, further(111, 1), further(110, 1)});

    // Logical tree: the organisation tree, then the device groups below -1.
    Store::exec(QStringLiteral("INSERT INTO res_logic_roots (pos, id) VALUES (1, 1), (2, -1)"));
    // Logical organisations live in res_logic_orgs, apart from res_orgs. So logical id 1
    // ("default") and organisation 1 (Headquarters) do not clash.
    auto logic = [](ORG_ID id, ORG_ID parent, int kind, const char* name, int p) {
        Store::exec(QStringLiteral("INSERT INTO res_logic_orgs (id, parent, kind, name, pos) VALUES (?, ?, ?, ?, ?)"),
                    {id, parent, kind, QString::fromUtf8(name), p});
    };
    // (org, chn) is the primary key of res_logic_chns, so a channel can sit in several folders
    // (110 is in 1, 2 and 1001) but only once per folder.
    auto member = [](ORG_ID o, CHN_ID c, int p) {
        Store::exec(QStringLiteral("INSERT INTO res_logic_chns (org, chn, pos) VALUES (?, ?, ?)"), {o, c, p});
    };
    // The root -1 listed in res_logic_roots holds the kind-2 device groups.
    logic(-1, 0, 2, "Groups", 1);
    logic(1, -1, 2, "default", 1);
    logic(2, -1, 2, "Lobby Group", 2);
    member(1, 110, 1);
    member(1, 112, 2);
    member(1, 113, 3);
    member(2, 110, 1);
    member(2, 111, 2);
    member(2, 117, 3);

    // Favourites: a root with nested folders (four levels) holding channels.
    logic(1000, 0, 3, "Favorites", 1);
    // Kind 3 marks favourites folders. load() sets the favourite flag on every channel placed in
    // one of them (114, 110, 170, 113, 111, 102, 171). The group memberships above set no such
    // flag.
    logic(1001, 1000, 3, "Entrances", 1);
    logic(1002, 1000, 3, "Floors", 2);
    logic(1003, 1002, 3, "Floor 1", 1);
    logic(1004, 1003, 3, "Corridors", 1);
    member(1000, 114, 1);
    member(1001, 110, 1);
    member(1001, 170, 2);
    member(1001, 113, 3);
    member(1003, 111, 1);
    member(1003, 102, 2);
    member(1004, 111, 1);
    member(1004, 171, 2);

    // Presets of the PTZ dome.
    Store::exec(QStringLiteral("INSERT INTO res_presets (chn, number, name) VALUES (113, 1, 'Gate'), (113, 2, 'Parking Lot'), "
                               "(113, 3, 'Lobby Door')"));
    // This must run after the device and channel inserts, because its final INSERT ... SELECT
    // reads res_devices and counts res_channels.
    seedDeviceAccess();
    seedDiscovery();
    // People counting: cameras behind NVR Main, single cameras, an offline camera, and a video
    // channel of an access controller (category 3, which the trees leave out).
    channel({further(143, 3), 143, 0, "Gate Counter", 5001, 0, 2, 0, 0, 0, 0, -1, 1}, 100);
    // people defaults to 0 in the channel rows, so these five channels get the flag afterwards,
    // next to Three Stream Camera and Gate Counter, which set it through their row.
    for (CHN_ID counting : {102, 103, 110, 170, 171})
        Store::exec(QStringLiteral("UPDATE res_channels SET people = 1 WHERE id = ?"), {counting});

    // Any snapshot loaded while seeding is dropped here, so the next snapshot() call reads the
    // finished rows.
    devcfg::seed();
    invalidate();
});

} // namespace
} // namespace org
} // namespace svc
