#include "svc_testing_store.h"
#include "svc_store.h"

namespace svc {
void setStoreReadOnly(bool readOnly);   // TEMP-HEADER
}

namespace SvcTesting {

void SetStoreReadOnly(bool readOnly)
{
    svc::setStoreReadOnly(readOnly);
}

} // namespace SvcTesting
