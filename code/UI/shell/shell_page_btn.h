#pragma once
// Modules of the home page and the system menu, 0 (the home page itself) to 15.
#include <QMetaType>

enum PAGE_BTN_E : int
{
    PAGE_BTN_HOME = 0,
    PAGE_BTN_LIVE = 1,
    PAGE_BTN_PLAYBACK = 2,
    PAGE_BTN_EMAP = 3,
    PAGE_BTN_WALL = 4,
    PAGE_BTN_VIEW = 5,
    PAGE_BTN_ALARM_CONFIG = 6,
    PAGE_BTN_ALARM_RECORD = 7,
    PAGE_BTN_CLIENT_CONFIG = 8,
    PAGE_BTN_PATROL = 9,
    PAGE_BTN_AUDIO = 10,
    PAGE_BTN_PASSENGER = 11,
    PAGE_BTN_DEVICE = 12,
    PAGE_BTN_USER = 13,
    PAGE_BTN_RECPLAN = 14,
    PAGE_BTN_OPLOG = 15,
    PAGE_BTN_COUNT = 16
};
Q_DECLARE_METATYPE(PAGE_BTN_E)
