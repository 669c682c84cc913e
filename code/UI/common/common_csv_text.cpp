#include "common_csv_text.h"

namespace {

bool formulaStart(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

// TAB, CR, LF, VT and FF: spreadsheets skip them before a formula.
bool leadingControl(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\v')
        || c == QLatin1Char('\f');
}

// The first characters that may need a look at the whole field.
bool guardCandidate(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Free text a spreadsheet could take as a formula: "=", "+", "-" or "@" first (a signed number
// stays a number), TAB or CR first, or LF, VT or FF (alone or in a run of these) before one of
// the four.
bool needsGuard(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
        bool number = false;
        text.toDouble(&number);
        return !number;
    }
    if (formulaStart(c) || c == QLatin1Char('\t') || c == QLatin1Char('\r'))
        return true;
    int i = 0;
    while (i < text.size() && leadingControl(text.at(i)))
        ++i;
    return i > 0 && i < text.size() && formulaStart(text.at(i));
}

} // namespace

QString CsvText::Field(const QString& text, bool freeText)
{
    QString out = text;
    if (freeText && needsGuard(out))
        out.prepend(QLatin1Char('\''));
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

void CsvText::AppendField(QByteArray& out, const char* utf8, int size, bool freeText)
{
    Append(out, utf8, utf8 + size, freeText, false);
}

void CsvText::AppendLocalField(QByteArray& out, const char* utf8, bool freeText)
{
    Append(out, utf8, utf8 + qstrlen(utf8), freeText, true);
}

void CsvText::AppendLocalField(QByteArray& out, const std::string& utf8, bool freeText)
{
    Append(out, utf8.data(), utf8.data() + utf8.size(), freeText, true);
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
    // ASCII from here on: the same bytes in UTF-8 and in any local 8-bit encoding. A field that
    // may need the guard takes the one rule of Field.
    if (freeText && begin != end && guardCandidate(*begin)) {
        out += Field(QString::fromLatin1(begin, size), freeText).toLatin1();
        return;
    }
    if (!quote) {
        out.append(begin, size);
        return;
    }
    out += '"';
    const char* run = begin;   // start of the text not yet appended
    for (const char* p = begin; p != end; ++p) {
        if (*p == '"') {
            out.append(run, int(p - run) + 1);
            out += '"';
            run = p + 1;
        }
    }
    out.append(run, int(end - run));
    out += '"';
}
