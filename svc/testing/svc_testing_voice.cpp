#include "svc_testing_voice.h"
#include "svc_voice.h"

namespace SvcTesting {

void HoldVoiceRequest(int state, CHN_ID chn)
{
    svc::voice::hold(state, chn);
}

void SetBroadcast(bool on, const std::list<CHN_ID>& channels)
{
    svc::voice::setBroadcast(on, channels);
}

void SetVoiceRequestMs(int ms)
{
    svc::voice::setRequestMs(ms);
}

} // namespace SvcTesting
