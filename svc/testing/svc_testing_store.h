#pragma once
// Test-only control of the store file.

namespace SvcTesting {

// Store connections opened from the next start on are read-only: the store takes no write, as
// on a full disk or a read-only file.
void SetStoreReadOnly(bool readOnly);

} // namespace SvcTesting
