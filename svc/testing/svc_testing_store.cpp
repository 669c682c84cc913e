#include "svc_testing_store.h"
#include "svc_store.h"

namespace SvcTesting {

void SetStoreReadOnly(bool readOnly)
{
    svc::Store::setReadOnly(readOnly);
}

} // namespace SvcTesting
