/*
 * Test hooks for voice talk. Most forward to svc::voice, while AddAudioChannels writes audio
 * channel rows straight into the store and announces them with event 35.
 */
#include "svc_testing_voice.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_store.h"
#include "svc_voice.h"
#include <QSqlQuery>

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

QList<CHN_ID> AddAudioChannels(DEV_ID device, int count, const QString& prefix, int cameraFlag)
{
    QList<CHN_ID> out;
    QSqlQuery q(svc::Store::db());
    // Positions continue after the device's largest; a device with no channels starts at 0, so the
    // first new channel gets pos 1.
    svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(pos), 0) FROM res_channels WHERE dev = ?"), {device});
    int pos = q.next() ? q.value(0).toInt() : 0;
    int k = 1;
    for (int n = 1; n <= count; ++n) {
        // Probes furtherChannelId(device, k) upward until the id is unused, then steps past it. If
        // k = 1 and 2 are taken, the first audio channel gets k = 3 and the next probe starts at
        // 4.
        CHN_ID chn = svc::org::furtherChannelId(device, k);
        for (;;) {
            svc::Store::exec(q, QStringLiteral("SELECT COUNT(*) FROM res_channels WHERE id = ?"), {chn});
            // A failed count query is treated as free and ends the probe.
            if (!q.next() || q.value(0).toInt() == 0)
                break;
            chn = svc::org::furtherChannelId(device, ++k);
        }
        ++k;
        svc::Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, audio_cam, linked) "
                                        "VALUES (?, ?, 4, ?, ?, ?, ?)"),
                         {chn, device, ++pos, QStringLiteral("%1 %2").arg(prefix).arg(n), cameraFlag, device});
        out.append(chn);
    }
    svc::org::invalidate();
    svc::raiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
    return out;
}

bool TakeBroadcastChannelOffline(CHN_ID chn, int status)
{
    return svc::voice::takeBroadcastChannelOffline(chn, status);
}

int VoiceNotifications(IObserver<CVoiceStateInfo>* observer)
{
    return svc::voice::notifications(observer);
}

} // namespace SvcTesting
