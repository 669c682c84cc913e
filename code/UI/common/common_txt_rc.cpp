/*
 * Turns service codes into translated texts and icon paths, and builds the operation-log condition
 * from fragments. Each AppendSql method formats one fragment and hands it to appendCondition,
 * which joins it to the existing text with "AND "; text values pass through sqlText first, and
 * times through sysTime as well.
 */
#include "common_txt_rc.h"
#include "CCommonUtil.h"
#include "svc_enums.h"
#include "svc_rec_org.h"
#include "svc_video_enums.h"
#include <QWidget>

namespace {

// Three status values count as online; any other value selects the offline icon.
bool isOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

// Inside single quotes a quote is written twice, so typed text never ends the literal.
QString sqlText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

// Example: AppendSqlEqual("level", 3, c) on an empty c gives "level= 3 "; a following
// AppendSqlStringCompare(false, "user", "it's", c) makes it "level= 3 AND user != 'it''s' ".
void appendCondition(QString& condition, const QString& part)
{
    if (!condition.isEmpty())
        condition += QLatin1String("AND ");
    condition += part;
}

// The time is formatted as local "yyyy-MM-dd hh:mm:ss" text and converted by
// CCommonUtil::AscLocalTime2SysTime; its result is the text quoted in the condition.
QString sysTime(const QDateTime& t)
{
    const std::string local = t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8().toStdString();
    return QString::fromStdString(CCommonUtil::AscLocalTime2SysTime(local));
}

} // namespace

// Every type the service reports a recording with; event kinds without a name of their own
// (6, 8, 9) read as events.
QString TxtRc::RecordTypeText(int type)
{
    switch (type) {
    case RECORD_TYPE_NORMAL: return tr("Normal");
    case RECORD_TYPE_EVENT:
    case RECORD_TYPE_EVENT_6:
    case RECORD_TYPE_EVENT_8:
    case RECORD_TYPE_EVENT_9: return tr("Event");
    case RECORD_TYPE_MOTION: return tr("Motion Detection");
    case RECORD_TYPE_ALARM_INPUT: return tr("Alarm Input");
    case RECORD_TYPE_VIDEO_LOSS: return tr("Video Loss");
    case RECORD_TYPE_SMART_SEARCH: return tr("Smart Search");
    case RECORD_TYPE_VCA: return tr("VCA");
    case RECORD_TYPE_AUDIO_DETECT: return tr("Audio Detection");
    case RECORD_TYPE_FACE_DETECT: return tr("Face Detection");
    case RECORD_TYPE_CROSS_LINE: return tr("Cross Line Detection");
    case RECORD_TYPE_INTRUSION: return tr("Intrusion Detection");
    case RECORD_TYPE_DEFOCUS: return tr("Defocus Detection");
    case RECORD_TYPE_SCENE_CHANGE: return tr("Scene Change");
    case RECORD_TYPE_AUTO_TRACK: return tr("Auto Tracking");
    case RECORD_TYPE_ALL: return tr("All");
    default: return QString();
    }
}

QString TxtRc::StorageLocationText(int place)
{
    switch (place) {
    // These use the QObject translation context; the other texts use that of TxtRc.
    case RECORD_SRC_CENTER: return QObject::tr("Center");
    case RECORD_SRC_DEVICE: return QObject::tr("Device");
    case RECORD_SRC_BACKUP: return QObject::tr("Backup");
    default: return QString();
    }
}

QString TxtRc::GetChannelIcon(const CChannelBean& channel, bool cloud)
{
    QString name;
    // Only the kinds listed have icons; a video icon also depends on the cloud flag and the
    // channel's PTZ flag, and an audio icon on whether it belongs to a camera.
    switch (channel.channelType) {
    case CHANNEL_TYPE_VIDEO:
        if (cloud)
            name = channel.ptzFlag ? QStringLiteral("chn_video_cloudptz") : QStringLiteral("chn_video_cloud");
        else
            name = channel.ptzFlag ? QStringLiteral("chn_video_ptz") : QStringLiteral("chn_video");
        break;
    case CHANNEL_TYPE_DECODE_OUT: name = QStringLiteral("chn_dc"); break;
    case CHANNEL_TYPE_ALARM_IN:
    case CHANNEL_TYPE_ALARM_OUT: name = QStringLiteral("chn_switch"); break;
    case CHANNEL_TYPE_AUDIO:
        name = channel.audio.cameraFlag ? QStringLiteral("chn_audio_cam") : QStringLiteral("chn_audio_nvr");
        break;
    case CHANNEL_TYPE_ALARM_POINT: name = QStringLiteral("chn_da_point"); break;
    case CHANNEL_TYPE_DOOR: name = QStringLiteral("chn_da_door"); break;
    case CHANNEL_TYPE_RING: name = QStringLiteral("chn_ring"); break;
    default: return QString();
    }
    // Example: an offline PTZ video channel with cloud set gives
    // ":/pic/tree_node/chn_video_cloudptz_offline.png".
    return QStringLiteral(":/pic/tree_node/") + name + (isOnline(channel.status) ? QString() : QStringLiteral("_offline"))
           + QStringLiteral(".png");
}

void TxtRc::SetRightsEnabled(QWidget* control, bool allowed)
{
    control->setEnabled(allowed);
    // An allowed control gets its tool tip cleared, so any earlier tip is lost too.
    control->setToolTip(allowed ? QString() : tr("No Rights"));
}

void TxtRc::AppendSqlEqual(const QString& column, int value, QString& condition)
{
    appendCondition(condition, QStringLiteral("%1= %2 ").arg(column, QString::number(value)));
}

void TxtRc::AppendSqlCompare(bool equal, const QString& column, int value, QString& condition)
{
    // equal picks = or !=; the number is written unquoted.
    appendCondition(condition, (equal ? QStringLiteral("%1= %2 ") : QStringLiteral("%1!= %2 ")).arg(column, QString::number(value)));
}

void TxtRc::AppendSqlLike(const QString& column, const QString& text, QString& condition)
{
    // The text is wrapped in % on both sides, so it matches anywhere in the column.
    appendCondition(condition, column + QStringLiteral(" LIKE '%") + sqlText(text) + QStringLiteral("%'"));
}

void TxtRc::AppendSqlStringCompare(bool equal, const QString& column, const QString& text, QString& condition)
{
    appendCondition(condition, column + (equal ? QStringLiteral(" = '") : QStringLiteral(" != '")) + sqlText(text)
                                   + QStringLiteral("' "));
}

void TxtRc::AppendSqlTimeBetween(const QString& column, const QDateTime& from, const QDateTime& to, QString& condition)
{
    // Both ends go in as quoted converted time texts, and BETWEEN includes them both.
    appendCondition(condition, column + QStringLiteral(" BETWEEN '") + sqlText(sysTime(from)) + QStringLiteral("' AND '")
                                   + sqlText(sysTime(to)) + QStringLiteral("' "));
}
