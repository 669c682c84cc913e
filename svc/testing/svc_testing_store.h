#pragma once
// Test-only control of the store file.
#include <QString>

namespace SvcTesting {

// Store connections opened from the next start on are read-only: the store takes no write, as
// on a full disk or a read-only file.
void SetStoreReadOnly(bool readOnly);
// Copies the store makes of its files at a start (beside a damaged write-ahead log) fail from
// then on, as on a full disk.
void SetNoRoomForStoreCopies(bool noRoom);
// Sets the checksums of every frame of a write-ahead log as SQLite writes them, chained from
// the header's: frames a test changed read as sound. False when the file cannot be rewritten.
bool SealWriteAheadLog(const QString& path);

} // namespace SvcTesting
