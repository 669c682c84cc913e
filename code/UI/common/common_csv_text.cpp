#include "common_csv_text.h"

QString CsvText::Field(const QString& text, bool freeText)
{
    QString out = text;
    if (freeText && !out.isEmpty()) {
        const QChar c = out.at(0);
        bool number = false;
        out.toDouble(&number);
        if (!number && (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')))
            out.prepend(QLatin1Char('\''));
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
