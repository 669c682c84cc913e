#pragma once
// Device configuration of video channels (image, encoding streams, on-screen display): what the
// other families need of it.
#include "svc_rec_devcfg.h"
#include "svc_types.h"
#include <QSize>

namespace svc {
namespace devcfg {

// How a channel's synthetic frame looks: its image record (false when it is the default one)
// and its main stream's resolution and frame rate. Answers from memory.
struct FrameLook
{
    bool adjusted = false;
    CImageBean image;
    QSize mainSize;
    int mainFps = 0;
};
FrameLook frameLook(CHN_ID channel);

// Demo rows, written by the resources seeder.
void seed();
// Forgets what was read from the store (after a reseed).
void reset();

// Test control: stores a record of a channel as given.
void storeImage(CHN_ID channel, const CImageBean& image);
void storeCapability(CHN_ID channel, const tagVideoCapabilityInfo& cap);
void storeStreams(CHN_ID channel, const tagVideoStreamInfoList& streams);
void storeOsdCapability(CHN_ID channel, const tagOsdCapabilities& cap);
void storeOsdContent(CHN_ID channel, const tagOsdContent& content);
void storeOsdStyle(CHN_ID channel, const tagOsdContentStyle& style);

} // namespace devcfg
} // namespace svc
