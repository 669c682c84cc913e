#include "svc_testing_config.h"
#include "svc_config.h"

namespace SvcTesting {

void SetGpuAbility(int h264, int h265)
{
    svc::config::setGpuAbility(h264, h265);
}

} // namespace SvcTesting
