#pragma once
// Face libraries: the portrait generator and the test controls of the family.
#include <QByteArray>

namespace svc {
namespace face {

// A drawn portrait (face, skin tone, hair, eyes and background varied by seed) as a small JPEG.
QByteArray portraitJpeg(long long seed, int width = 120, int height = 150);

// Test controls; the demo seed puts every one back.
void setMemberLimit(int limit);                 // 0: the default
void setProcessPicRefuse(bool refuse);
void setLibraryInUse(long long lib, bool inUse); // adds or removes a monitoring task of it
void failDeleteRow(long long member, int code);  // 0: none

} // namespace face
} // namespace svc
