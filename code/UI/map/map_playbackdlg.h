#pragma once
// Playback dialog of the map; its playback page is still to come.
#include "dialog_ex.h"

class MapPlaybackDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit MapPlaybackDlg(QWidget* parent = nullptr);
};
