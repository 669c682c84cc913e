/*
 * Writes the start-up section and sets the reported GPU abilities through svc::config, with no
 * logic of its own.
 */
#include "svc_testing_config.h"
#include "svc_config.h"

namespace SvcTesting {

bool StoreStartup(const CStartupParam& param)
{
    return svc::config::storeStartup(param);
}

void SetGpuAbility(int h264, int h265)
{
    svc::config::setGpuAbility(h264, h265);
}

} // namespace SvcTesting
