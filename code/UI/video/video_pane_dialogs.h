#pragma once
// Dialogs of higher areas that a pane opens: the record clip dialog, the alarm output dialog
// and the video-wall selection. The main window installs how to make them when those areas
// exist; without a factory the pane's entry does nothing.
#include <QDialog>
#include <functional>
#include "svc_types.h"

class VideoPaneDialogs
{
public:
    using RecordCutFactory =
        std::function<QDialog*(CHN_ID chn, N_TIME_T begin, N_TIME_T end, int source, int recordType, QWidget* parent)>;
    using AlarmOutFactory = std::function<QDialog*(CHN_ID chn, QWidget* parent)>;
    // The wall selection dialog, and what an accepted one chose: sends the stream of a pane's
    // window to the chosen wall window and returns true, or returns false when none was chosen.
    using WallSelectFactory = std::function<QDialog*()>;
    using WallPlayer = std::function<bool(QDialog* dialog, N_HWND window)>;

    static void SetRecordCutFactory(RecordCutFactory factory);
    static void SetAlarmOutFactory(AlarmOutFactory factory);
    static void SetWallSelectFactory(WallSelectFactory factory, WallPlayer player);

    static const RecordCutFactory& RecordCut();
    static const AlarmOutFactory& AlarmOut();
    static const WallSelectFactory& WallSelect();
    static const WallPlayer& WallPlay();
};
