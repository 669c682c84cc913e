#include "svc_testing_face.h"
#include "svc_face.h"

namespace SvcTesting {

void SetFaceMemberLimit(int limit)
{
    svc::face::setMemberLimit(limit);
}

void SetFaceProcessPicRefuse(bool refuse)
{
    svc::face::setProcessPicRefuse(refuse);
}

void SetFaceLibInUse(long long lib, bool inUse)
{
    svc::face::setLibraryInUse(lib, inUse);
}

void FailFaceDeleteRow(long long member, int code)
{
    svc::face::failDeleteRow(member, code);
}

QByteArray FacePortrait(long long seed, int width, int height)
{
    return svc::face::portraitJpeg(seed, width, height);
}

} // namespace SvcTesting
