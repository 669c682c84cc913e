// The permission table and every helper that reads it: code conversion, kinds, the codes the
// build offers, level defaults, runtime permissions and the channel rights word.
#include "svc_permissions.h"
#include "CCommonUtil.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <set>
#include <utility>

namespace svc {

// code, part 0, part 1, menu, admin only, rights bits of part 0, of part 1
extern constexpr PermissionEntry kPermissionTable[kPermissionCount] = {
    {100, 0, -1, false, false, 0x1 | 0x80, 0},  // live view (doors follow it)
    {101, 34, -1, false, false, 0x8, 0},        // PTZ control
    {102, 35, -1, false, false, 0x100, 0},      // snapshot
    {103, 36, -1, false, false, 0x200, 0},      // local recording
    {200, 37, -1, false, false, 0x800, 0},      // local recordings and snapshots
    {201, 1, -1, false, false, 0x2, 0},         // remote playback
    {202, 38, -1, false, false, 0x4, 0},        // download
    {300, 3, -1, true, true, 0, 0},             // edit e-map
    {400, 7, -1, true, false, 0, 0},            // video wall
    {500, 5, 6, false, false, 0x10, 0x20000},   // two-way audio
    {501, 39, 40, false, false, 0x20, 0},       // broadcast
    {600, 41, -1, false, false, 0, 0},
    {601, 42, -1, false, false, 0, 0},
    {602, 43, -1, false, false, 0, 0},
    {603, 44, -1, false, false, 0, 0},
    {604, 45, -1, false, false, 0, 0},
    {605, 28, -1, true, true, 0, 0},                // device management
    {700, 46, 46, false, false, 0x8000, 0x8000},    // device configuration
    {701, 47, 47, false, false, 0x10000, 0x10000},  // device time synchronisation
    {800, 2, 48, false, false, 0x2000, 0x40 | 0x4000}, // alarm configuration (alarm points follow part 1)
    {801, 31, -1, true, false, 0, 0},           // alarm acknowledgement
    {900, 49, -1, false, true, 0x1000, 0},      // recording schedule
    {1000, 29, -1, true, true, 0, 0},           // user management
    {1100, 32, -1, true, true, 0, 0},           // client configuration
    {1101, 33, -1, true, false, 0, 0},          // exit
    {1200, 13, -1, true, false, 0, 0},          // people counting
};

namespace {

constexpr long long kExactInJson = 1LL << 53;

template <std::size_t... I>
constexpr int kCodesOf[] = {kPermissionTable[I].code...};

template <std::size_t... I>
constexpr const int (&codesOf(std::index_sequence<I...>))[sizeof...(I)]
{
    return kCodesOf<I...>;
}

const PermissionEntry* entryOfConverted(int converted)
{
    for (const PermissionEntry& e : kPermissionTable)
        if (e.part0 == converted || e.part1 == converted)
            return &e;
    return nullptr;
}

} // namespace

const PermissionEntry* permissionEntry(int code)
{
    for (const PermissionEntry& e : kPermissionTable)
        if (e.code == code)
            return &e;
    return nullptr;
}

int convertPermission(int code, int part)
{
    const PermissionEntry* e = permissionEntry(code);
    if (!e)
        return -1;
    return part == 0 ? e->part0 : part == 1 ? e->part1 : -1;
}

bool isMenuCode(int converted)
{
    const PermissionEntry* e = entryOfConverted(converted);
    return e && e->menu;
}

bool isResourceCode(int converted)
{
    const PermissionEntry* e = entryOfConverted(converted);
    return e && !e->menu;
}

QSet<int> runtimeCodes(const CUserBean& user)
{
    QSet<int> codes;
    for (int c : user.menuPermissions)
        codes.insert(c);
    for (const auto& kv : user.resourcePermissions)
        codes.insert(kv.first);
    // Runtime numbers without a code of their own follow the row of the user editor that
    // covers their page; live view alone grants none of them.
    static constexpr struct
    {
        int number;
        int from;
    } kFollowers[] = {
        {4, 3},                                      // map review: edit e-map
        {8, 7},                                      // wall operation: video wall
        {9, 41}, {10, 41}, {11, 41}, {12, 41},       // views and sequence resources: group management
        {14, 48}, {15, 48},                          // alarm host partitions and zones: device alarm configuration
        {16, 46}, {17, 46}, {18, 46},                // access records, doors, persons: device configuration
        {21, 2}, {23, 2}, {24, 2}, {25, 2}, {26, 2}, // face and vehicle recognition: camera alarm configuration
        {27, 2},
    };
    QSet<int> followers;
    for (const auto& f : kFollowers)
        if (codes.contains(f.from))
            followers.insert(f.number);
    return codes.unite(followers);
}

std::list<RightBit> rightBits()
{
    std::list<RightBit> out;
    auto add = [&out](int bits, int code) {
        for (int b = 1; b != 0 && b <= bits; b <<= 1)
            if (bits & b)
                out.push_back({b, code});
    };
    for (const PermissionEntry& e : kPermissionTable) {
        add(e.bits0, e.part0);
        if (e.part1 != e.part0)
            add(e.bits1, e.part1);
    }
    out.sort([](const RightBit& a, const RightBit& b) { return a.bit < b.bit; });
    return out;
}

void levelDefaults(int level, CUserBean& user)
{
    user.menuPermissions.clear();
    user.resourcePermissions.clear();
    if (level > 1)
        return;
    for (const PermissionEntry& e : kPermissionTable) {
        for (int k : {e.part0, e.part1}) {
            if (k < 0)
                continue;
            if (e.menu) {
                user.menuPermissions.push_back(k);
            } else if (!user.resourcePermissions.count(k)) {
                CUserPermissionParam p;
                p.permissionCode = k;
                user.resourcePermissions[k] = p;
            }
        }
    }
    normalisePermissions(user);
}

void normalisePermissions(CUserBean& user)
{
    std::set<int> menu;
    std::map<int32_t, CUserPermissionParam> res;
    auto addResource = [&res](int k, const std::list<long long>* ids) {
        CUserPermissionParam& p = res[k];
        p.permissionCode = k;
        if (!ids)
            return;
        std::set<long long> seen(p.resourceIds.begin(), p.resourceIds.end());
        for (long long id : *ids)
            if (seen.insert(id).second)
                p.resourceIds.push_back(id);
    };
    for (int c : user.menuPermissions) {
        if (isMenuCode(c))
            menu.insert(c);
        else if (isResourceCode(c))
            addResource(c, nullptr);   // an old form: a resource code among the menu codes
    }
    for (const auto& kv : user.resourcePermissions) {
        if (isResourceCode(kv.first))
            addResource(kv.first, &kv.second.resourceIds);
        else if (isMenuCode(kv.first))
            menu.insert(kv.first);
    }
    user.menuPermissions.assign(menu.begin(), menu.end());
    user.resourcePermissions = std::move(res);
}

bool samePermissions(const CUserBean& a, const CUserBean& b)
{
    CUserBean x = a;
    CUserBean y = b;
    normalisePermissions(x);
    normalisePermissions(y);
    if (x.menuPermissions != y.menuPermissions || x.resourcePermissions.size() != y.resourcePermissions.size())
        return false;
    for (const auto& kv : x.resourcePermissions) {
        auto it = y.resourcePermissions.find(kv.first);
        if (it == y.resourcePermissions.end())
            return false;
        const std::set<long long> s1(kv.second.resourceIds.begin(), kv.second.resourceIds.end());
        const std::set<long long> s2(it->second.resourceIds.begin(), it->second.resourceIds.end());
        if (s1 != s2)
            return false;
    }
    return true;
}

QString menuText(const CUserBean& user)
{
    QStringList codes;
    for (int c : user.menuPermissions)
        codes << QString::number(c);
    return codes.join(QLatin1Char(','));
}

QString resourceText(const CUserBean& user)
{
    QJsonObject o;
    for (const auto& kv : user.resourcePermissions) {
        QJsonArray ids;
        // A JSON number holds 53 bits: further channel ids (doors among them) go as text.
        for (long long id : kv.second.resourceIds)
            ids.append(id >= -kExactInJson && id <= kExactInJson ? QJsonValue(double(id)) : QJsonValue(QString::number(id)));
        o.insert(QString::number(kv.first), ids);
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void readPermissions(CUserBean& user, const QVariant& menu, const QVariant& resources)
{
    user.menuPermissions.clear();
    user.resourcePermissions.clear();
    if (menu.isNull()) {
        levelDefaults(user.userLevel, user);
    } else {
        for (const QString& part : menu.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = part.trimmed().toInt(&ok);
            if (ok)
                user.menuPermissions.push_back(v);
        }
    }
    const QJsonObject o = QJsonDocument::fromJson(resources.toString().toUtf8()).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        const int code = it.key().toInt(&ok);
        if (!ok)
            continue;
        CUserPermissionParam p;
        p.permissionCode = code;
        for (const QJsonValue& v : it.value().toArray()) {
            bool exact = true;
            const long long id = v.isString() ? v.toString().toLongLong(&exact) : static_cast<long long>(v.toDouble());
            if (exact)
                p.resourceIds.push_back(id);
        }
        user.resourcePermissions[code] = p;   // a stored list replaces a default's empty one
    }
    normalisePermissions(user);
}

} // namespace svc

const int (&_PERMISSION_CAPABILITY_SET)[svc::kPermissionCount] =
    svc::codesOf(std::make_index_sequence<svc::kPermissionCount>());
const int (&PERMISSION_CAPABILITY_SET)[svc::kPermissionCount] = _PERMISSION_CAPABILITY_SET;
const int _PERMISSION_CAPABILITY_COUNT = svc::kPermissionCount;

int CCommonUtil::ConvertPermToNormal(int code, int part)
{
    return svc::convertPermission(code, part);
}

int CCommonUtil::IsMenuPermissionType(int code)
{
    const svc::PermissionEntry* e = svc::permissionEntry(code);
    return e && e->menu ? 1 : 0;
}
