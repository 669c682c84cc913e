#pragma once
// Cloud device account internals shared with device management and the test control.
#include "svc_rec_org.h"
#include <QList>
#include <QString>
#include <set>

namespace svc {

// DevAddElement of a device by register code (kind 36867): binds an unbound code of the
// logged-in account; 2037 unknown code, 2070 code already bound.
int cloudAddByRegisterCode(CDeviceBean& device);
// An own device of the logged-in cloud account.
bool cloudOwnsDevice(long long id);
// Inside a store transaction: removes own devices from the account with their shares.
bool cloudDeleteDevices(const std::set<long long>& ids);
// Forgets cached names and raises event 2 (cloud device lists changed).
void cloudChanged();
// Seeds the demo account's devices, shares and register codes (new store).
void seedCloudDevices(const QString& account);
// Forgets the device account's login and the cached names (new store).
void resetCloudDeviceAccount();

// Test control: adds count devices to the demo account (own, or shared by the partner account),
// managed or not; returns their ids.
QList<long long> addCloudDevices(int count, bool shared, bool managed);

} // namespace svc
