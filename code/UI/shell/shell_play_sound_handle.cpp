#include "shell_play_sound_handle.h"
#include "common_alarm_sound_player.h"
#include "CServiceManager.h"

void PlaySoundHandle::OnPlayAlarmSound(QString strSoundText)
{
    CAlarmParam param;
    const int rc = CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_ALARM, &param);
    if (rc != 0) {
        emit sound_failed(rc);
        return;
    }
    if (param.nEnableSound != 1)
        return;
    // Text to speech speaks a non-empty text; otherwise the local file is played. Each start
    // returns at once, so the repetitions overlap.
    const bool speak = param.nSoundMode == 1 && !strSoundText.isEmpty();
    AlarmSoundStart start;
    start.mode = speak ? 1 : 0;
    start.text = strSoundText;
    start.file = speak ? QString() : QString::fromStdString(param.strSoundFile);
    start.repeatTimes = param.nRepeatTimes;
    AlarmSoundPlayer* player = AlarmSoundPlayer::Current();
    for (int i = 0; i < param.nRepeatTimes; ++i) {
        start.repetition = i;
        player->Start(start);
    }
}
