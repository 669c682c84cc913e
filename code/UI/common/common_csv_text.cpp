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
    Append(out, utf8.data(), utf8.data() + utf8.size(), freeText, false);
}

void CsvText::AppendLocalField(QByteArray& out, const char* utf8, bool freeText)
{
    Append(out, utf8, utf8 + qstrlen(utf8), freeText, true);
}

void CsvText::Append(QByteArray& out, const char* begin, const char* end, bool freeText, bool local)
{
    const int size = int(end - begin);
    bool quote = false;
    for (const char* p = begin; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            // Not ASCII: the text's own decoding decides (invalid sequences are replaced).
            const QString field = Field(QString::fromUtf8(begin, size), freeText);
            out += local ? field.toLocal8Bit() : field.toUtf8();
            return;
        }
        if (c == ',' || c == '"' || c == '\n' || c == '\r')
            quote = true;
    }
    // ASCII from here on: the same bytes in UTF-8 and in any local 8-bit encoding.
    bool apostrophe = false;
    if (freeText && begin != end) {
        const char c = *begin;
        if (c == '+' || c == '-') {
            // A signed number stays as it is; only the number parser can tell.
            out += Field(QString::fromLatin1(begin, size), freeText).toLatin1();
            return;
        }
        apostrophe = c == '=' || c == '@';
    }
    if (!quote) {
        if (apostrophe)
            out += '\'';
        out.append(begin, size);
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
