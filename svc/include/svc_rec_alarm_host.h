#pragma once
// Commands of alarm outputs and of alarm-host points (zones and partitions).

// Command of AlarmOutTrigger; the output's state becomes the code (0 triggered, 1 cleared).
enum tagAlarmOutAction : int
{
    ALARM_OUT_TRIGGER = 0,
    ALARM_OUT_CLEAR = 1
};

// Command of AlarmPointSetCommand; the point's state becomes the code. Arm and disarm address
// partitions, bypass and unbypass zones.
enum tagAlarmPointAction : int
{
    ALARM_POINT_ARM = 0,
    ALARM_POINT_DISARM = 1,
    ALARM_POINT_BYPASS = 2,
    ALARM_POINT_UNBYPASS = 3
};
