#pragma once
// Pane grid of the playback page: while a motion-search area is drawn a double click leaves
// the pane where it is.
#include "video_manager.h"

class PlaybackVideoManager : public VideoManager
{
    Q_OBJECT
public:
    explicit PlaybackVideoManager(QWidget* parent = nullptr);

    bool m_bSmartMode = false;

public slots:
    void OnDoubleClickPane(int nPaneId) override;
};
