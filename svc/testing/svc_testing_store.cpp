/*
 * Forwards read-only, no-room and log-sealing switches to svc::Store, returning the store's result
 * unchanged.
 */
#include "svc_testing_store.h"
#include "svc_store.h"

namespace SvcTesting {

void SetStoreReadOnly(bool readOnly)
{
    svc::Store::setReadOnly(readOnly);
}

void SetNoRoomForStoreCopies(bool noRoom)
{
    svc::Store::setNoRoomForCopies(noRoom);
}

bool SealWriteAheadLog(const QString& path)
{
    return svc::Store::sealLog(path);
}

} // namespace SvcTesting
