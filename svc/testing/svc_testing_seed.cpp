/*
 * Forwards the pinned seeding time to svc::pinSeedNow without conversion.
 */
#include "svc_testing_seed.h"
#include "svc_seed.h"

namespace SvcTesting {

void PinSeedTime(qint64 t)
{
    svc::pinSeedNow(t);
}

} // namespace SvcTesting
