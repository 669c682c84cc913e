#pragma once
// A Qt Linguist .ts file read into its messages, and lupdate's extract of the client's texts.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace shelltest {

struct TsMessage
{
    QString context;
    QString source;
    bool numerus = false;
    QString type;               // of <translation>: "", "unfinished", "vanished", "obsolete"
    QStringList translations;   // one, or the numerus forms
};

// Messages keyed by context and source ("context\nsource").
using TsMessages = QMap<QString, TsMessage>;

inline QString tsKey(const QString& context, const QString& source)
{
    return context + QLatin1Char('\n') + source;
}

inline TsMessages readTs(const QString& path, QString* error = nullptr)
{
    TsMessages out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage msg;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                out.insert(tsKey(msg.context, msg.source), msg);
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            msg = TsMessage();
            msg.context = context;
            msg.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            msg.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            msg.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!msg.numerus)
                msg.translations << xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            msg.translations << xml.readElementText();
        }
    }
    if (xml.hasError() && error)
        *error = QStringLiteral("%1: %2").arg(path, xml.errorString());
    return out;
}

// The options the translation files are written with.
inline QStringList lupdateOptions()
{
    return {QStringLiteral("-recursive"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
            QStringLiteral("none"), QStringLiteral("-source-language"), QStringLiteral("en")};
}

// Runs lupdate over code/ into `ts` (created or merged); true when it ran cleanly.
inline bool runLupdate(const QString& sourceDir, const QString& ts, const QString& language, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = lupdateOptions();
    args << QStringLiteral("-target-language") << language << QDir(sourceDir).filePath(QStringLiteral("code"))
         << QStringLiteral("-ts") << ts;
    p.start(QStringLiteral(QV_LUPDATE), args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// The place markers of a text (%1 to %99, %L1, %n), sorted.
inline QStringList placeMarkers(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList out;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(0);
    out.sort();
    return out;
}

} // namespace shelltest
