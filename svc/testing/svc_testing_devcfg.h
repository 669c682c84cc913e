#pragma once
// Test-only control of the device configuration records of video channels.
#include "svc_rec_devcfg.h"
#include "svc_types.h"

namespace SvcTesting {

// Stores a channel's record as given (no range or capability check).
void SetEncodeCapability(CHN_ID channel, const tagVideoCapabilityInfo& cap);
void StoreStreams(CHN_ID channel, const tagVideoStreamInfoList& streams);
void StoreImage(CHN_ID channel, const CImageBean& image);
void SetOsdCapability(CHN_ID channel, const tagOsdCapabilities& cap);
void StoreOsdContent(CHN_ID channel, const tagOsdContent& content);
void StoreOsdStyle(CHN_ID channel, const tagOsdContentStyle& style);

} // namespace SvcTesting
