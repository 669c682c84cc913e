#include "alarm_request_export.h"
#include "CServiceManager.h"
#include "alarmrecord_form.h"
#include "common_csv_text.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QCoreApplication>
#include <QFile>

namespace {
QString headerText(const char* text)
{
    return QCoreApplication::translate("AlarmRecordHistory", text);
}
} // namespace

RequestExport::RequestExport(QObject* parent) : QObject(parent) {}

void RequestExport::Start(int total, const CAlarmQueryCond& cond, QFile* file)
{
    m_total = total;
    m_remaining = total;
    m_cond = cond;
    m_chunkSize = 200;
    m_file = file;
    m_finished = false;
}

void RequestExport::Stop()
{
    m_file = nullptr;
    m_finished = true;
}

QString RequestExport::HeaderLine()
{
    return CsvText::Line({headerText("Alarm Time"), headerText("Alarm Source"), headerText("Alarm Type"),
                          headerText("Alarm Level"), headerText("Alarm Status"), headerText("Acknowledged By"),
                          headerText("Acknowledged At"), headerText("Remarks")})
        + QLatin1Char('\n');
}

QString RequestExport::RecordLine(const CAlarmBean& a)
{
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    return CsvText::Line({CsvText::Field(text(a.alarmTime), false), CsvText::Field(text(a.sourceName), true),
                          CsvText::Field(AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType), false),
                          CsvText::Field(AlarmRecordForm::GetAlarmLevelText(a.level), false),
                          CsvText::Field(AlarmRecordForm::GetAlarmStatusText(a.acknowledged != 0), false),
                          CsvText::Field(text(a.ackUser), true), CsvText::Field(text(a.ackTime), false),
                          CsvText::Field(text(a.remarks), true)})
        + QLatin1Char('\n');
}

void RequestExport::OnRequest()
{
    if (m_finished)
        return;
    if (m_remaining > 0) {
        CAlarmQueryCond cond = m_cond;
        cond.pageSize = m_chunkSize;
        cond.pageStart = m_total - m_remaining;
        const int asked = qMin(m_chunkSize, m_remaining);
        std::list<CAlarmBean> alarms;
        const int code = CServiceManager::GetInstance()->AlarmQueryElement(cond, alarms);
        if (code != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
            Fail();
            return;
        }
        m_remaining -= m_chunkSize;
        // Fewer than asked: the stored result ended early.
        if (static_cast<int>(alarms.size()) < asked)
            m_remaining = 0;
        emit records(alarms);
        return;
    }
    // What the file's buffer still holds must reach the disk before success is announced.
    if (!m_file || !m_file->flush()) {
        Fail();
        return;
    }
    m_finished = true;
    emit isSucceed(true, m_file->fileName());
}

void RequestExport::OnExport(std::list<CAlarmBean> alarms)
{
    if (alarms.empty() || !m_file || m_finished)
        return;
    int written = 0;
    for (const CAlarmBean& a : alarms) {
        const QByteArray line = RecordLine(a).toUtf8();
        if (m_file->write(line) != line.size()) {
            Fail();
            return;
        }
        ++written;
    }
    emit update_progress(written);
}

void RequestExport::Fail()
{
    m_finished = true;
    emit isSucceed(false);
}
