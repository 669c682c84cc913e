// SendMail: each letter becomes one numbered ".eml" file in the outbox folder; nothing is sent.
#include "CServiceManager.h"
#include "svc_alarm_mail.h"
#include "svc_core.h"
#include "svc_paths.h"
#include "svc_session.h"
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

namespace svc {
namespace mail {

namespace {

QMutex g_outboxMutex;

// One header line: no line break can end the header early.
QString headerText(const std::string& value)
{
    QString t = QString::fromStdString(value);
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

QByteArray encodedWord(const QString& text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Next free number in the outbox (files "NNNNNN.eml").
int nextNumber(const QDir& dir)
{
    int last = 0;
    const QStringList names = dir.entryList({QStringLiteral("*.eml")}, QDir::Files);
    for (const QString& n : names) {
        bool ok = false;
        const int v = n.left(n.size() - 4).toInt(&ok);
        if (ok && v > last)
            last = v;
    }
    return last + 1;
}

} // namespace

QString outboxDir()
{
    return dataDir() + QStringLiteral("outbox/");
}

QByteArray compose(const CEmailLetter& letter, const CEmailParam& settings)
{
    QStringList to;
    for (const std::string* r : {&settings.strRecipient1, &settings.strRecipient2, &settings.strRecipient3}) {
        const QString t = headerText(*r);
        if (!t.isEmpty())
            to << t;
    }
    QByteArray out;
    out += "From: " + encodedWord(headerText(settings.strSender)) + "\r\n";
    out += "To: " + encodedWord(to.join(QStringLiteral(", "))) + "\r\n";
    out += "Subject: " + encodedWord(headerText(letter.strSubject)) + "\r\n";
    out += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
                          .toLatin1()
        + " " + QDateTime::currentDateTime().toString(QStringLiteral("t")).toLatin1() + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/html; charset=UTF-8\r\n";
    out += "\r\n";
    out += QByteArray::fromStdString(letter.strContent);
    return out;
}

} // namespace mail
} // namespace svc

namespace {

// Writes one letter to the outbox with the given settings.
int writeLetter(const CEmailLetter& letter, const CEmailParam& settings)
{
    const QByteArray text = svc::mail::compose(letter, settings);
    QMutexLocker lock(&svc::mail::g_outboxMutex);
    QDir dir(svc::mail::outboxDir());
    if (!dir.exists() && !svc::makeFolder(dir.path())) {
        svc::log(4, QStringLiteral("Outbox folder cannot be made"));
        return SVC_ERR_SYSTEM;
    }
    const int number = svc::mail::nextNumber(dir);
    // Written aside and renamed when complete, so the outbox never shows half a letter.
    QSaveFile f(dir.filePath(QStringLiteral("%1.eml").arg(number, 6, 10, QLatin1Char('0'))));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        svc::log(4, QStringLiteral("Letter %1 not written to the outbox").arg(number));
        return SVC_ERR_SYSTEM;
    }
    svc::keepPrivate(f.fileName());
    return SVC_OK;
}

// A recipient is an address with an "@" on one line; an empty field is no recipient.
bool validRecipient(const std::string& r)
{
    return r.find('@') != std::string::npos && r.find('\r') == std::string::npos && r.find('\n') == std::string::npos;
}

} // namespace

int CServiceManager::SendMail(CEmailLetter& letter)
{
    SVC_ENTER("SendMail", letter.strSubject);
    return writeLetter(letter, svc::emailSettings());
}

int CServiceManager::SendMail(CEmailParam& settings, CEmailLetter& letter)
{
    // The password is never journalled or logged.
    SVC_ENTER("SendMail", settings.strSmtpServer, settings.nPort, settings.strSender, settings.strRecipient1,
              settings.strRecipient2, settings.strRecipient3, letter.strSubject);
    if (const int refused = svc::requirePermission(32))
        return refused;
    if (settings.strSmtpServer.empty())
        return SVC_ERR_MAIL_SERVER;
    if (settings.nUseAuth == 1 && (settings.strUserName.empty() || settings.strPassword.empty()))
        return SVC_ERR_MAIL_AUTH;
    bool any = false;
    for (const std::string* r : {&settings.strRecipient1, &settings.strRecipient2, &settings.strRecipient3}) {
        if (r->empty())
            continue;
        if (!validRecipient(*r))
            return SVC_ERR_MAIL_RECIPIENT;
        any = true;
    }
    if (!any || settings.strSender.find_first_of("\r\n") != std::string::npos)
        return SVC_ERR_MAIL_RECIPIENT;
    return writeLetter(letter, settings);
}
