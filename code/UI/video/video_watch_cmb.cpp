/*
 * Before opening, stores the current index and asks for a refill of the list by the shared mode.
 */
#include "video_watch_cmb.h"

int g_nWatchMode = -1;
int g_nWatchIndex = -1;

WatchCmb::WatchCmb(QWidget* parent) : QComboBox(parent) {}

void WatchCmb::showPopup()
{
    g_nWatchIndex = currentIndex();
    if (g_nWatchMode == 1)
        emit showCruiseList();
    else if (g_nWatchMode == 0)
        emit showPresetList();
    QComboBox::showPopup();
}
