#pragma once
// Test-only control of device discovery on the simulated network.
#include <QString>

namespace SvcTesting {

// Probe answers arrive at once (true) or spread over about a second (the default; Reset
// restores it).
void SetDiscoveryImmediate(bool immediate);
// Switches a host of the simulated network off or on (it answers no probe while off).
void SetDiscoveryHostPowered(const QString& address, bool powered);
// Adds a host answering discovery: scope 1 the local segment, 2 only a range probe; its
// credentials are "admin" and the demo password.
void AddDiscoveryHost(const QString& address, const QString& model, const QString& devType, int scope = 1,
                      const QString& serial = QString());
// Address, mask and gateway a host of that serial number now has (empty when unknown).
QString DiscoveryHostAddress(const QString& serial);

} // namespace SvcTesting
