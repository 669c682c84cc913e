#pragma once
// Network keyboard internals shared with the test control.
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_types.h"

namespace svc {
namespace keyboard {

constexpr long long kKindCameras = 2;
constexpr long long kKindWalls = 0x80;

// Devices or group members were removed: camera entries whose group member is gone are
// deleted, with an update event when any was.
void dropMissingCameras();
// Delivers a keyboard update event of a device kind to the keyboard observers.
void raiseUpdate(long long kind);
// Test control: a device's stream count in place of its channels' (-1 removes it).
void setStreamCountOverride(DEV_ID device, int count);

} // namespace keyboard
} // namespace svc
