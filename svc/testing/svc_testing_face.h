#pragma once
// Test-only control of the face library family (the demo seed puts every setting back).
#include <QByteArray>

namespace SvcTesting {

// Members a library may hold from now on (0: the default).
void SetFaceMemberLimit(int limit);
// FaceProcessPic refuses every picture while set.
void SetFaceProcessPicRefuse(bool refuse);
// A monitoring task uses the library (isFaceLibMonitor answers 1), or none does.
void SetFaceLibInUse(long long lib, bool inUse);
// FaceDelete gives this member's row the code (0: no row fails).
void FailFaceDeleteRow(long long member, int code);
// A drawn portrait as a JPEG, as the demo site's members have.
QByteArray FacePortrait(long long seed, int width = 120, int height = 150);

} // namespace SvcTesting
