#include "common_csv_text.h"

QString CsvText::Field(const QString& text, bool freeText)
{
    QString out = text;
    if (freeText && !out.isEmpty()) {
        const QChar c = out.at(0);
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')) {
            bool number = false;
            out.toDouble(&number);
            if (!number)
                out.prepend(QLatin1Char('\''));
        }
    }
    if (out.contains(QLatin1Char(',')) || out.contains(QLatin1Char('"')) || out.contains(QLatin1Char('\n'))
        || out.contains(QLatin1Char('\r'))) {
        out.replace(QLatin1String("\""), QLatin1String("\"\""));
        out = QLatin1Char('"') + out + QLatin1Char('"');
    }
    return out;
}

QString CsvText::Line(const QStringList& fields)
{
    return fields.join(QLatin1Char(','));
}

void CsvText::AppendField(QByteArray& out, const std::string& utf8, bool freeText)
{
    const char* const begin = utf8.data();
    const char* const end = begin + utf8.size();
    bool quote = false;
    for (const char* p = begin; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            // Not ASCII: the text's own decoding decides (invalid sequences are replaced).
            out += Field(QString::fromUtf8(begin, int(utf8.size())), freeText).toUtf8();
            return;
        }
        if (c == ',' || c == '"' || c == '\n' || c == '\r')
            quote = true;
    }
    bool apostrophe = false;
    if (freeText && begin != end) {
        const char c = *begin;
        if (c == '+' || c == '-') {
            // A signed number stays as it is; only the number parser can tell.
            out += Field(QString::fromLatin1(begin, int(utf8.size())), freeText).toUtf8();
            return;
        }
        apostrophe = c == '=' || c == '@';
    }
    if (!quote) {
        if (apostrophe)
            out += '\'';
        out.append(begin, int(utf8.size()));
        return;
    }
    out += '"';
    if (apostrophe)
        out += '\'';
    for (const char* p = begin; p != end; ++p) {
        if (*p == '"')
            out += '"';
        out += *p;
    }
    out += '"';
}
