/*
 * Keeps the installed dialog factories and the wall player in one shared store. The setters
 * replace them, and the getters hand out references to what is stored, which are empty functions
 * until installed.
 */
#include "video_pane_dialogs.h"

namespace {

struct Factories
{
    VideoPaneDialogs::RecordCutFactory recordCut;
    VideoPaneDialogs::AlarmOutFactory alarmOut;
    VideoPaneDialogs::WallSelectFactory wallSelect;
    VideoPaneDialogs::WallPlayer wallPlay;
};

Factories& factories()
{
    // Made on first use, so an install from any startup code finds it constructed.
    static Factories f;
    return f;
}

} // namespace

void VideoPaneDialogs::SetRecordCutFactory(RecordCutFactory factory)
{
    factories().recordCut = std::move(factory);
}

void VideoPaneDialogs::SetAlarmOutFactory(AlarmOutFactory factory)
{
    factories().alarmOut = std::move(factory);
}

// The wall dialog and its player are installed together, since the player reads the dialog the
// factory made.
void VideoPaneDialogs::SetWallSelectFactory(WallSelectFactory factory, WallPlayer player)
{
    factories().wallSelect = std::move(factory);
    factories().wallPlay = std::move(player);
}

const VideoPaneDialogs::RecordCutFactory& VideoPaneDialogs::RecordCut()
{
    return factories().recordCut;
}

const VideoPaneDialogs::AlarmOutFactory& VideoPaneDialogs::AlarmOut()
{
    return factories().alarmOut;
}

const VideoPaneDialogs::WallSelectFactory& VideoPaneDialogs::WallSelect()
{
    return factories().wallSelect;
}

const VideoPaneDialogs::WallPlayer& VideoPaneDialogs::WallPlay()
{
    return factories().wallPlay;
}
