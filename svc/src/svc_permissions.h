#pragma once
// The permission table: administration codes, their converted codes per part, their kind and
// the channel rights bits each part stands for. Every permission helper reads this one table.
#include <QSet>
#include <QString>
#include <list>
#include <map>
#include "svc_rec_session.h"
#include <QVariant>

namespace svc {

struct PermissionEntry
{
    int code;       // administration table code, row order
    int part0;      // converted code of the camera part (the only part of a menu permission)
    int part1;      // converted code of the device part, -1 none
    bool menu;      // a menu permission (no resources)
    bool adminOnly; // offered to levels 0 and 1 only
    int bits0;      // channel rights bits following part 0
    int bits1;      // channel rights bits following part 1
};

constexpr int kPermissionCount = 26;
extern const PermissionEntry kPermissionTable[kPermissionCount];

// The entry of a table code, null for a code the build does not offer.
const PermissionEntry* permissionEntry(int code);
// Converted code of a part of a table code, -1 when there is no such part.
int convertPermission(int code, int part);
// Whether a converted code is a menu permission; false for unknown codes too.
bool isMenuCode(int converted);
// Whether a converted code is one of the table's resource permissions.
bool isResourceCode(int converted);
// Runtime permission numbers held with a set of converted codes (the codes themselves and the
// numbers that follow them).
QSet<int> runtimeCodes(const CUserBean& user);
// Channel rights bit and the converted code it follows, for every bit of the rights word.
struct RightBit
{
    int bit;
    int code;
};
std::list<RightBit> rightBits();

// Permissions of a level's defaults: levels 0 and 1 every code with nothing excluded, level 2 none.
void levelDefaults(int level, CUserBean& user);
// Brings read permissions into the form the service applies: menu codes only in
// menuPermissions (sorted, once), resource codes only as keys of resourcePermissions (each list
// once per id); unknown codes dropped.
void normalisePermissions(CUserBean& user);
// Same permissions, resource lists compared as sets.
bool samePermissions(const CUserBean& a, const CUserBean& b);
// Stored forms: menu codes as a comma list, resource permissions as JSON {code: [ids]}.
QString menuText(const CUserBean& user);
QString resourceText(const CUserBean& user);
// Reads the stored forms into user (a null menu text: every code of the level).
void readPermissions(CUserBean& user, const QVariant& menu, const QVariant& resources);

} // namespace svc
