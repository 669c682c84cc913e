/*
 * Holds translated templates for operation-log entries, keyed by log code, in one shared object.
 * kTemplates pairs each code with an English template marked for translation under the context
 * "TxtLogStr". The constructor translates all of them once into m_table, and GetText only looks
 * codes up. Because translation happens in the constructor, the texts keep the language that was
 * installed when GetInstance first ran. The %n placeholders stay in the returned text for the
 * caller to fill.
 */
#include "txt_logstr.h"
#include <QCoreApplication>

namespace {

// Pairs a log code with its untranslated template; the text is translated only when the table is
// built.
struct CodeTemplate
{
    // Key into m_table; the codes shown run from 0 to 121 without gaps.
    int code;
    // Template with numbered placeholders; their count varies by code, from none (13) to five (45,
    // a channel plus start and end date and time).
    const char* text;
};

// In the device templates of 61 to 76 the preset, route or time (%2) comes before the
// device (%1), which callers pass first.
const CodeTemplate kTemplates[] = {
    {0, QT_TRANSLATE_NOOP("TxtLogStr", "User %1 login, result: succeeded")},
    {1, QT_TRANSLATE_NOOP("TxtLogStr", "User %1 login, result: failed, cause: incorrect password (%2)")},
    {2, QT_TRANSLATE_NOOP("TxtLogStr", "User %1 logout, result: succeeded")},
    {3, QT_TRANSLATE_NOOP("TxtLogStr", "add device(%1)(%2)")},
    {4, QT_TRANSLATE_NOOP("TxtLogStr", "edit device(%1)(%2)")},
    {5, QT_TRANSLATE_NOOP("TxtLogStr", "delete device(%1)(%2)")},
    {6, QT_TRANSLATE_NOOP("TxtLogStr", "add group(%1)")},
    {7, QT_TRANSLATE_NOOP("TxtLogStr", "modify group(%1)")},
    {8, QT_TRANSLATE_NOOP("TxtLogStr", "delete group(%1)")},
    {9, QT_TRANSLATE_NOOP("TxtLogStr", "add user(%1)(%2)")},
    {10, QT_TRANSLATE_NOOP("TxtLogStr", "delete user(%1)(%2)")},
    {11, QT_TRANSLATE_NOOP("TxtLogStr", "edit user(%1)(%2)")},
    {12, QT_TRANSLATE_NOOP("TxtLogStr", "alarm-triggered storage(%1)")},
    {13, QT_TRANSLATE_NOOP("TxtLogStr", "alarm-triggered live view")},
    {14, QT_TRANSLATE_NOOP("TxtLogStr", "alarm-triggered preset(%1)")},
    {15, QT_TRANSLATE_NOOP("TxtLogStr", "alarm-triggered alarm output(%1)")},
    {16, QT_TRANSLATE_NOOP("TxtLogStr", "alarm-triggered sending email(%1)")},
    {17, QT_TRANSLATE_NOOP("TxtLogStr", "add alarm-triggered recording")},
    {18, QT_TRANSLATE_NOOP("TxtLogStr", "delete alarm-triggered recording")},
    {19, QT_TRANSLATE_NOOP("TxtLogStr", "add alarm record")},
    {20, QT_TRANSLATE_NOOP("TxtLogStr", "acknowledge alarm")},
    {21, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered %2 live view configuration")},
    {22, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered %2 live view configuration")},
    {23, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered %2 live view configuration")},
    {24, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered %2 preset configuration")},
    {25, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered %2 preset configuration")},
    {26, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered %2 preset configuration")},
    {27, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered %2 record configuration")},
    {28, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered %2 record configuration")},
    {29, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered %2 record configuration")},
    {30, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered %2 alarm output configuration")},
    {31, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered %2 alarm output configuration")},
    {32, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered %2 alarm output configuration")},
    {33, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered sending email configuration")},
    {34, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered sending email configuration")},
    {35, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered sending email configuration")},
    {36, QT_TRANSLATE_NOOP("TxtLogStr", "add Storage Device(%1)")},
    {37, QT_TRANSLATE_NOOP("TxtLogStr", "delete Storage Device(%1)")},
    {38, QT_TRANSLATE_NOOP("TxtLogStr", "modify Storage Device(%1)")},
    {39, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration items(%1)(%2)")},
    {40, QT_TRANSLATE_NOOP("TxtLogStr", "save system configuration")},
    {41, QT_TRANSLATE_NOOP("TxtLogStr", "add video records(%1)")},
    {42, QT_TRANSLATE_NOOP("TxtLogStr", "start live view(%1)")},
    {43, QT_TRANSLATE_NOOP("TxtLogStr", "start reqMode(%1)")},
    {44, QT_TRANSLATE_NOOP("TxtLogStr", "stop live view")},
    {45, QT_TRANSLATE_NOOP("TxtLogStr", "start playback(%1)(start time:%2 %3, end time:%4 %5)")},
    {46, QT_TRANSLATE_NOOP("TxtLogStr", "stop playback")},
    {47, QT_TRANSLATE_NOOP("TxtLogStr", "play file(%1)")},
    {48, QT_TRANSLATE_NOOP("TxtLogStr", "stop playing file")},
    {49, QT_TRANSLATE_NOOP("TxtLogStr", "pause play")},
    {50, QT_TRANSLATE_NOOP("TxtLogStr", "start downloading recording(%1)")},
    {51, QT_TRANSLATE_NOOP("TxtLogStr", "stop downloading recording")},
    {52, QT_TRANSLATE_NOOP("TxtLogStr", "snapshot(%1)")},
    {53, QT_TRANSLATE_NOOP("TxtLogStr", "start local recording(%1)")},
    {54, QT_TRANSLATE_NOOP("TxtLogStr", "stop local recording")},
    {55, QT_TRANSLATE_NOOP("TxtLogStr", "start remote recording(%1)")},
    {56, QT_TRANSLATE_NOOP("TxtLogStr", "stop remote recording")},
    {57, QT_TRANSLATE_NOOP("TxtLogStr", "start voice broadcast(%1)")},
    {58, QT_TRANSLATE_NOOP("TxtLogStr", "stop voice broadcast(%1)")},
    {59, QT_TRANSLATE_NOOP("TxtLogStr", "start two-way audio(%1)")},
    {60, QT_TRANSLATE_NOOP("TxtLogStr", "stop two-way audio(%1)")},
    {61, QT_TRANSLATE_NOOP("TxtLogStr", "set preset(%2) for device[%1]")},
    {62, QT_TRANSLATE_NOOP("TxtLogStr", "delete preset(%2) for device[%1]")},
    {63, QT_TRANSLATE_NOOP("TxtLogStr", "activate preset (%2) for device [%1]")},
    {64, QT_TRANSLATE_NOOP("TxtLogStr", "set home position(%2) for device[%1] ")},
    {65, QT_TRANSLATE_NOOP("TxtLogStr", "cancel home position")},
    {66, QT_TRANSLATE_NOOP("TxtLogStr", "set patrol route(%2) for device[%1]")},
    {67, QT_TRANSLATE_NOOP("TxtLogStr", "delete patrol route(%2) for device[%1]")},
    {68, QT_TRANSLATE_NOOP("TxtLogStr", "start recording patrol route(%2) for device[%1] ")},
    {69, QT_TRANSLATE_NOOP("TxtLogStr", "stop recording patrol route(%2) for device[%1] ")},
    {70, QT_TRANSLATE_NOOP("TxtLogStr", "start patrol route(%2) for device[%1] ")},
    {71, QT_TRANSLATE_NOOP("TxtLogStr", "stop patrol route(%2) for device[%1] ")},
    {72, QT_TRANSLATE_NOOP("TxtLogStr", "set patrol plan of device[%1]")},
    {73, QT_TRANSLATE_NOOP("TxtLogStr", "start patrol plan of device[%1]")},
    {74, QT_TRANSLATE_NOOP("TxtLogStr", "stop patrol plan of device[%1]")},
    {75, QT_TRANSLATE_NOOP("TxtLogStr", "set System Time(%2) for device[%1]")},
    {76, QT_TRANSLATE_NOOP("TxtLogStr", "set NTP Server(%2) for device[%1] ")},
    {77, QT_TRANSLATE_NOOP("TxtLogStr", "configure storage resource(%1) for camera(%2)")},
    {78, QT_TRANSLATE_NOOP("TxtLogStr", "delete storage resource(%1) of camera(%2)")},
    {79, QT_TRANSLATE_NOOP("TxtLogStr", "configure recording plan(%1) of camera(%2)")},
    {80, QT_TRANSLATE_NOOP("TxtLogStr", "delete recording schedule(%1) of camera(%2)")},
    {81, QT_TRANSLATE_NOOP("TxtLogStr", "add schedule template(%1)")},
    {82, QT_TRANSLATE_NOOP("TxtLogStr", "modify schedule template(%1)")},
    {83, QT_TRANSLATE_NOOP("TxtLogStr", "delete schedule template(%1)")},
    {84, QT_TRANSLATE_NOOP("TxtLogStr", "add video wall(%1)")},
    {85, QT_TRANSLATE_NOOP("TxtLogStr", "delete video wall(%1)")},
    {86, QT_TRANSLATE_NOOP("TxtLogStr", "modify video wall(%1)")},
    {87, QT_TRANSLATE_NOOP("TxtLogStr", "bind video wall(%1) channel")},
    {88, QT_TRANSLATE_NOOP("TxtLogStr", "unbind video wall(%1) channel")},
    {89, QT_TRANSLATE_NOOP("TxtLogStr", "set layout of video wall(%1)")},
    {90, QT_TRANSLATE_NOOP("TxtLogStr", "start live view(%1)")},
    {91, QT_TRANSLATE_NOOP("TxtLogStr", "stop live view(%1)")},
    {92, QT_TRANSLATE_NOOP("TxtLogStr", "add e-map(%1)")},
    {93, QT_TRANSLATE_NOOP("TxtLogStr", "delete e-map(%1)")},
    {94, QT_TRANSLATE_NOOP("TxtLogStr", "modify e-map(%1)")},
    {95, QT_TRANSLATE_NOOP("TxtLogStr", "add hot spot (%1)")},
    {96, QT_TRANSLATE_NOOP("TxtLogStr", "delete hot spot(%1)")},
    {97, QT_TRANSLATE_NOOP("TxtLogStr", "modify hot spot(%1)")},
    {98, QT_TRANSLATE_NOOP("TxtLogStr", "clear hot spot(%1) alarm")},
    {99, QT_TRANSLATE_NOOP("TxtLogStr", "add hot zone(%1)")},
    {100, QT_TRANSLATE_NOOP("TxtLogStr", "delete hot zone(%1)")},
    {101, QT_TRANSLATE_NOOP("TxtLogStr", "modify hot zone(%1)")},
    {102, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Video)")},
    {103, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Audio)")},
    {104, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Picture)")},
    {105, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Recording)")},
    {106, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Startup)")},
    {107, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Serial Port)")},
    {108, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Log)")},
    {109, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Alarm)")},
    {110, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Service)")},
    {111, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Email)")},
    {112, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (File Management)")},
    {113, QT_TRANSLATE_NOOP("TxtLogStr", "modify the system configuration (Language)")},
    {114, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered %2 playing on video wall configuration")},
    {115, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered %2 playing on video wall configuration")},
    {116, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered %2 playing on video wall configuration")},
    {117, QT_TRANSLATE_NOOP("TxtLogStr", "alarm triggered playing on video wall(%1)")},
    {118, QT_TRANSLATE_NOOP("TxtLogStr", "add %1 alarm-triggered %2 playing on video wall configuration")},
    {119, QT_TRANSLATE_NOOP("TxtLogStr", "delete %1 alarm-triggered %2 playing on video wall configuration")},
    {120, QT_TRANSLATE_NOOP("TxtLogStr", "modify %1 alarm-triggered %2 playing on video wall configuration")},
    {121, QT_TRANSLATE_NOOP("TxtLogStr", "alarm triggered playing on video wall(%1)")},
};

// Set on the first GetInstance call and not deleted in this file.
TxtLogStr* s_logStr = nullptr;

} // namespace

// Creates the object on the first call and returns the same pointer on every later call. Unlike
// TxtErrCode::GetInstance, the check and the assignment here take no lock.
TxtLogStr* TxtLogStr::GetInstance()
{
    // Construction translates the whole table, so the first call pays for 122 translate calls and
    // later calls cost only a pointer check.
    if (!s_logStr)
        s_logStr = new TxtLogStr;
    return s_logStr;
}

// Translates each template with the translators installed at construction time. Nothing in this
// file rebuilds the table, so later language changes do not reach it.
TxtLogStr::TxtLogStr()
{
    // Uses the same context string as QT_TRANSLATE_NOOP in kTemplates; a different context would
    // make every lookup return the English template. Equal templates under different codes, such
    // as 42 and 90, stay separate keys.
    for (const CodeTemplate& e : kTemplates)
        m_table.insert(e.code, QCoreApplication::translate("TxtLogStr", e.text));
}

// QMap::value returns an empty QString for a code without a template, for example 122, so callers
// get no text rather than a fallback message. The %n markers of a found template are returned
// unfilled.
QString TxtLogStr::GetText(int code) const
{
    return m_table.value(code);
}
