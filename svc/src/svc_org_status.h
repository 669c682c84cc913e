#pragma once
// Device status test control: recorder disks and recording states set by tests.
#include "svc_rec_org.h"
#include <string>

namespace svc {
namespace org {

// Disks a recorder reports from now on (null: back to its own).
void setDiskStatus(long long deviceId, const CDiskListInfo* disks);
// Recording state of a camera or device code from now on (-1: back to the recording index).
void setRecordingState(const std::string& code, int state);
void resetStatusControl();

} // namespace org
} // namespace svc
