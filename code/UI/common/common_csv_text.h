#pragma once
// Fields and lines of the CSV files the program writes: a field holding a separator, a double
// quote or a line break is quoted (quotes doubled); free text that starts with "=", "+", "-"
// or "@" and is not a number, that starts with TAB or CR, or whose leading TAB, CR, LF, VT or
// FF characters come before one of those four gets a leading apostrophe, so spreadsheets take
// it as text. Every exporter writes its fields through this class.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

class CsvText
{
public:
    static QString Field(const QString& text, bool freeText);
    static QString Line(const QStringList& fields);
    // Appends the UTF-8 bytes of Field(text, freeText) for UTF-8 text, without a detour
    // through QString where the text is plain ASCII.
    static void AppendField(QByteArray& out, const std::string& utf8, bool freeText);
    static void AppendField(QByteArray& out, const char* utf8, int size, bool freeText);
    // The same for NUL-ended UTF-8 text, giving the bytes of Field(...).toLocal8Bit().
    static void AppendLocalField(QByteArray& out, const char* utf8, bool freeText);
    static void AppendLocalField(QByteArray& out, const std::string& utf8, bool freeText);

private:
    static void Append(QByteArray& out, const char* begin, const char* end, bool freeText, bool local);
};
