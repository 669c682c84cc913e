#pragma once
// Test-only additions to the demo cloud device account.
#include <QList>

namespace SvcTesting {

// Adds count devices to the demo account: its own (shared false) or shared with it by the
// partner account, under this client's management or not; returns their ids. Every fifth
// device is offline (status 4).
QList<long long> AddCloudDevices(int count, bool shared, bool managed);

} // namespace SvcTesting
