#pragma once
// Enumerations of the video family (panes, recordings, playback, fisheye).

enum tagRecordType
{
    RECORD_TYPE_NORMAL = 0,
    RECORD_TYPE_EVENT = 1,          // every event kind
    RECORD_TYPE_MOTION = 2,
    RECORD_TYPE_ALARM_INPUT = 3,
    RECORD_TYPE_VIDEO_LOSS = 4,
    RECORD_TYPE_SMART_SEARCH = 5,   // motion (smart) search
    RECORD_TYPE_EVENT_6 = 6,
    RECORD_TYPE_EVENT_8 = 8,
    RECORD_TYPE_EVENT_9 = 9,
    RECORD_TYPE_VCA = 10,           // every VCA kind
    RECORD_TYPE_AUDIO_DETECT = 11,
    RECORD_TYPE_FACE_DETECT = 12,
    RECORD_TYPE_CROSS_LINE = 13,
    RECORD_TYPE_INTRUSION = 14,
    RECORD_TYPE_DEFOCUS = 15,
    RECORD_TYPE_SCENE_CHANGE = 16,
    RECORD_TYPE_AUTO_TRACK = 17,
    RECORD_TYPE_ALL = 18
};

enum tagPlaybackSpeed
{
    PLAYBACK_SPEED_1_4 = 1,
    PLAYBACK_SPEED_1_2 = 2,
    PLAYBACK_SPEED_1 = 3,
    PLAYBACK_SPEED_2 = 4,
    PLAYBACK_SPEED_4 = 5,
    PLAYBACK_SPEED_8 = 6,
    PLAYBACK_SPEED_16 = 7,
    PLAYBACK_SPEED_BACK_1 = 103,
    PLAYBACK_SPEED_BACK_2 = 104,
    PLAYBACK_SPEED_BACK_4 = 105,
    PLAYBACK_SPEED_FAST_4 = 202,
    PLAYBACK_SPEED_FAST_8 = 203,
    PLAYBACK_SPEED_FAST_16 = 204,
    PLAYBACK_SPEED_FAST_BACK_4 = 302,
    PLAYBACK_SPEED_FAST_BACK_8 = 303,
    PLAYBACK_SPEED_FAST_BACK_16 = 304
};

// What a pane plays (play type of CPlayStatusBean).
enum tagVideoPlayType
{
    VIDEO_PLAY_NONE = 0,
    VIDEO_PLAY_LIVE_WAIT = 1,       // live channel not playing yet
    VIDEO_PLAY_LIVE = 2,
    VIDEO_PLAY_RECORD = 3,
    VIDEO_PLAY_RECORD_FILE = 4,     // on a live pane: instant playback
    VIDEO_PLAY_RECORD_SPEED = 5
};

// Fisheye mount. Stated as int: a pane may report a mount no value here names.
enum tagFisheyePlayerfFixMode : int
{
    FISHEYE_FIX_CEIL = 0,
    FISHEYE_FIX_DESKTOP = 1,
    FISHEYE_FIX_WALL = 2
};

// Fisheye dewarped display mode. Stated as int: a pane may report a mode no value here names.
enum tagFisheyePlayerPtzMode : int
{
    FISHEYE_PTZ_ORIGINAL = 0,
    FISHEYE_PTZ_180 = 1,
    FISHEYE_PTZ_360_1PTZ = 2,
    FISHEYE_PTZ_360_6PTZ = 3,
    FISHEYE_PTZ_FISH_3PTZ = 4,
    FISHEYE_PTZ_FISH_4PTZ = 7,
    FISHEYE_PTZ_FISH_8PTZ = 8,
    FISHEYE_PTZ_PANORAMA = 9,
    FISHEYE_PTZ_PANORAMA_3PTZ = 10,
    FISHEYE_PTZ_PANORAMA_4PTZ = 11,
    FISHEYE_PTZ_PANORAMA_8PTZ = 12
};

// Fisheye mouse events; a move without a held press ends an interaction.
enum tagFisheyeMouseMoveMode
{
    FISHEYE_MOUSE_MOVE = 0,
    FISHEYE_MOUSE_DOWN = 1,
    FISHEYE_MOUSE_UP = 2,
    FISHEYE_MOUSE_WHEEL = 3
};

enum tagVideoEnc
{
    VIDEO_ENC_MJPEG = 0,
    VIDEO_ENC_H264 = 1,
    VIDEO_ENC_H265 = 2
};

// Pane capability bits (AvPlayGetCapability).
enum tagPaneCapability : unsigned int
{
    PANE_CAP_FISHEYE = 0x1,
    PANE_CAP_DIGITAL_ZOOM = 0x4,
    PANE_CAP_SNAPSHOT = 0x20,
    PANE_CAP_LOCAL_RECORD = 0x40,
    PANE_CAP_PTZ = 0x80,
    PANE_CAP_CLIP = 0x100,
    PANE_CAP_INTERCOM = 0x200,
    PANE_CAP_ALARM_OUT = 0x800,
    PANE_CAP_AUDIO = 0x1000,
    PANE_CAP_INSTANT_PLAYBACK = 0x2000,
    PANE_CAP_CENTRAL_RECORD = 0x4000,
    PANE_CAP_IMAGE_ENHANCE = 0x8000
};

// Event types of the pane group (13).
enum tagPaneEventType
{
    PANE_EVENT_STATUS = 62,
    PANE_EVENT_ERROR = 63,
    PANE_EVENT_RECORD_END = 64,
    PANE_EVENT_NOTICE = 65
};
