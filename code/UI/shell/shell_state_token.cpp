/*
 * Turns a name into a token by scanning it one UTF-16 unit at a time. Safe units are copied,
 * unsafe ones are written as the %XX escapes of their UTF-8 bytes, and a complete surrogate pair
 * is copied whole. LoginGroup applies this to server and user separately and joins the two with
 * "_".
 */
#include "shell_state_token.h"
#include <QFile>
#include "common_def.h"

namespace ShellState {

namespace {

void appendEscaped(QString& out, const QString& text)
{
    for (char byte : text.toUtf8())
        out += QLatin1Char('%')
               + QStringLiteral("%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString Token(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool unsafe = c == QLatin1Char('%') || c == QLatin1Char('/') || c == QLatin1Char('\\')
                            || g_strInvalidFileChars.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F
                            || c.category() == QChar::Other_Control || c.isSurrogate()
                            || (c == QLatin1Char('.') && out.endsWith(QLatin1Char('.')));
        if (!unsafe) {
            out += c;
        } else if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            out += c;   // a character outside the basic plane is an ordinary letter
            out += name.at(++i);
        } else {
            appendEscaped(out, QString(c));
        }
    }
    return out;
}

QString LoginGroup(const std::string& server, const std::string& user)
{
    return Token(QString::fromUtf8(server.c_str())) + QLatin1Char('_') + Token(QString::fromUtf8(user.c_str()));
}

} // namespace ShellState
