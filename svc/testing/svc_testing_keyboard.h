#pragma once
// Test-only control of the network keyboard.
#include <QList>
#include <QString>
#include "svc_types.h"

namespace SvcTesting {

// Raises a keyboard update event whose third 64-bit field is kind (2 cameras, 0x80/0x8000 walls).
void RaiseKeyboardUpdate(long long kind);
// The stream count DevGetMaxStreamNum answers for a device from now on (any value, also 0 or
// 4; -1 back to its channels'). Reset drops every such change.
void SetDeviceStreamCount(DEV_ID device, int count);

} // namespace SvcTesting

namespace SvcTesting {
// Stores a camera entry as given, unchecked (an entry another client may have left).
void StoreKeyboardCamera(long long cameraId, int kbNo, int stream);
} // namespace SvcTesting

namespace SvcTesting {
// Adds `count` DC walls named "<prefix> <n>" to a decoding device, as stored walls; returns their ids.
QList<long long> AddVideoWalls(DEV_ID decoder, const QString& prefix, int count);
} // namespace SvcTesting
