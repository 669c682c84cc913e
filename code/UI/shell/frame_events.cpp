// Service events of the main window: linkage failures, service error reports and the alarm
// linkage records that ask for an alarm sound.
#include "frame.h"
#include "alarmrecord_form.h"
#include "pop_info.h"
#include "txt_errcode.h"

namespace {
// Event type codes handled here; Update drops every other type before anything crosses to the
// window's thread.
constexpr int kEventFailPreset = 13;
constexpr int kEventFailOutput = 14;
constexpr int kEventSoundTexts = 43;
constexpr int kEventServiceError = 91;
} // namespace

// Called on the library thread, so the event is copied before being handed on, and the library's
// objects are not used after return. Types 13, 14 and 91 get a plain copy because their A and B
// fields hold numbers, not pointers.
void Frame::Update(CEventBean* event)
{
    if (!event)
        return;
    CEventBean* copy = nullptr;
    switch (event->type) {
    case kEventFailPreset:
    case kEventFailOutput:
    case kEventServiceError:
        copy = new CEventBean(*event);
        break;
    // Here A and B point to an alarm and a text list, so both are cloned and the copy's fields are
    // repointed at the clones; a null in either drops the event.
    case kEventSoundTexts: {
        auto* alarm = reinterpret_cast<CAlarmBean*>(event->A);
        auto* texts = reinterpret_cast<std::list<std::string>*>(event->B);
        if (!alarm || !texts)
            return;
        copy = new CEventBean(*event);
        copy->A = reinterpret_cast<long long>(new CAlarmBean(*alarm));
        copy->B = reinterpret_cast<long long>(new std::list<std::string>(*texts));
        break;
    }
    default:
        return;
    }
    // The copy is registered with m_parcels along with a deleter. For sound-text events the
    // deleter frees the cloned alarm and list before the bean itself; OnReportEvent takes the copy
    // back out on arrival.
    emit report_event(m_parcels.Hold(copy, [](CEventBean* e) {
        if (e->type == kEventSoundTexts) {
            delete reinterpret_cast<CAlarmBean*>(e->A);
            delete reinterpret_cast<std::list<std::string>*>(e->B);
        }
        delete e;
    }));
}

void Frame::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text, QByteArray(), -1, QByteArray()));
}

// Receives a copy made by Update. Once it is taken from m_parcels, this slot owns it and deletes
// it, together with its clones for sound texts.
void Frame::OnReportEvent(CEventBean* pEvent)
{
    m_parcels.Take(pEvent);
    if (!pEvent)
        return;
    switch (pEvent->type) {
    case kEventFailPreset:
    case kEventFailOutput: {
        CDeviceBean device;
        // A is a device id and B an embedded error code; the lookup's result is not checked, so
        // the message shows whatever name the bean holds.
        CServiceManager::GetInstance()->DevGetElement(pEvent->A, device);
        const QString name = QString::fromStdString(device.name);
        const QString reason = TxtErrCode::GetInstance()->GetEmbeddedText(static_cast<int>(pEvent->B));
        const QString text = pEvent->type == kEventFailPreset
                                 ? tr("Failed to go to the alarm-triggered preset of %1(%2).").arg(name, reason)
                                 : tr("Failed to trigger alarm output of %1(%2).").arg(name, reason);
        ShowFailure(text);
        break;
    }
    case kEventServiceError:
        ShowFailure(TxtErrCode::GetInstance()->GetText(static_cast<int>(pEvent->B)));
        break;
    case kEventSoundTexts: {
        auto* alarm = reinterpret_cast<CAlarmBean*>(pEvent->A);
        auto* texts = reinterpret_cast<std::list<std::string>*>(pEvent->B);
        PlayAlarmSoundTexts(alarm, texts);
        // The texts were emitted as QString values, so the clones are freed as soon as the call
        // returns.
        delete alarm;
        delete texts;
        break;
    }
    default:
        break;
    }
    delete pEvent;
}

void Frame::PlayAlarmSoundTexts(CAlarmBean* alarm, std::list<std::string>* texts)
{
    if (!alarm || !texts)
        return;
    // Placeholders are ${0} to ${4}, standing for organisation, device, source name, alarm time
    // and alarm type in that numbering.
    auto placeholder = [](int n) { return QStringLiteral("${") + QString::number(n) + QLatin1Char('}'); };
    const QString p4 = placeholder(4), p3 = placeholder(3), p0 = placeholder(0), p1 = placeholder(1),
                  p2 = placeholder(2);
    QString typeText, orgName, devName, timeText, sourceName;
    const int rc = GetAlarmSoundValues(alarm, typeText, orgName, devName, timeText, sourceName);
    // A failed lookup shows its error and sends none of the texts.
    if (rc != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetText(rc));
        return;
    }
    // Each value is padded with a space on both sides, so "Alarm at ${1}" for device Gate becomes
    // "Alarm at  Gate ".
    auto padded = [](const QString& v) { return QLatin1Char(' ') + v + QLatin1Char(' '); };
    for (const std::string& raw : *texts) {
        QString text = QString::fromStdString(raw);
        text.replace(p4, padded(typeText), Qt::CaseSensitive);
        text.replace(p0, padded(orgName), Qt::CaseSensitive);
        text.replace(p1, padded(devName), Qt::CaseSensitive);
        text.replace(p3, padded(timeText), Qt::CaseSensitive);
        text.replace(p2, padded(sourceName), Qt::CaseSensitive);
        emit sendSoundText(text);
    }
}

// Resolves the alarm's source to its device and organisation, then fills all five values. It
// returns the first non-zero service code, leaving the outputs unset, or 0 on success.
int Frame::GetAlarmSoundValues(CAlarmBean* alarm, QString& typeText, QString& orgName, QString& devName,
                               QString& timeText, QString& sourceName)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    long long deviceId = alarm->sourceId;
    // When IsDeviceAlarm returns 0 the source id names a channel, so the device is found through
    // that channel; otherwise the source id is the device id.
    if (svc->IsDeviceAlarm(static_cast<tagAlarmType>(alarm->alarmType), alarm->sourceId) == 0) {
        CChannelBean channel;
        if (int rc = svc->GetChnInfo(alarm->sourceId, channel))
            return rc;
        deviceId = channel.deviceId;
    }
    CDeviceBean device;
    if (int rc = svc->DevGetElement(deviceId, device))
        return rc;
    COrgBean org;
    if (int rc = svc->OrgGetOrgBean(device.orgId, org))
        return rc;
    typeText = AlarmRecordForm::GetAlarmTypeText(static_cast<ALARM_TYPE_E>(alarm->alarmType), -1);
    orgName = QString::fromStdString(org.name);
    devName = QString::fromStdString(device.name);
    timeText = QString::fromStdString(alarm->alarmTime);
    sourceName = QString::fromStdString(alarm->sourceName);
    return 0;
}
