/*
 * Each setter stores one kind of channel record straight through svc::devcfg, keyed by channel:
 * encode capability, streams, image, OSD capability, OSD content or OSD style. Nothing here checks
 * the values.
 */
#include "svc_testing_devcfg.h"
#include "svc_devcfg.h"

namespace SvcTesting {

void SetEncodeCapability(CHN_ID channel, const tagVideoCapabilityInfo& cap) { svc::devcfg::storeCapability(channel, cap); }
void StoreStreams(CHN_ID channel, const tagVideoStreamInfoList& streams) { svc::devcfg::storeStreams(channel, streams); }
void StoreImage(CHN_ID channel, const CImageBean& image) { svc::devcfg::storeImage(channel, image); }
void SetOsdCapability(CHN_ID channel, const tagOsdCapabilities& cap) { svc::devcfg::storeOsdCapability(channel, cap); }
void StoreOsdContent(CHN_ID channel, const tagOsdContent& content) { svc::devcfg::storeOsdContent(channel, content); }
void StoreOsdStyle(CHN_ID channel, const tagOsdContentStyle& style) { svc::devcfg::storeOsdStyle(channel, style); }

} // namespace SvcTesting
