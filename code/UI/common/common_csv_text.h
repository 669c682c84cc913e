#pragma once
// Fields and lines of the CSV files the program writes: a field holding a separator, a double
// quote or a line break is quoted (quotes doubled); free text that starts with "=", "+", "-"
// or "@" and is not a number gets a leading apostrophe, so spreadsheets take it as text.
#include <QString>
#include <QStringList>

class CsvText
{
public:
    static QString Field(const QString& text, bool freeText);
    static QString Line(const QStringList& fields);
};
