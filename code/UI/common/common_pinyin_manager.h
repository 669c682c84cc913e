#pragma once
// Mandarin readings of Chinese text, for ordering names by pronunciation.
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include "common_pinyin_table.h"

// One UTF-16 code unit of a converted text.
struct PinyinEntry
{
    bool found = false; // the character has a reading
    QString text;       // the reading, or the lower-cased character itself

    bool operator==(const PinyinEntry& o) const { return found == o.found && text == o.text; }
};
Q_DECLARE_TYPEINFO(PinyinEntry, Q_MOVABLE_TYPE);

// Converted text held contiguously: a tree keeps one per node, so one block per list counts.
using PinyinList = QVector<PinyinEntry>;

class PinyinManager
{
public:
    // The process-wide instance; the first call maps the table the build makes of
    // "res/Unihan_Readings.txt", kTableFile under the module path.
    static PinyinManager* GetInstance();
    static constexpr const char* kTableFile = "res/Unihan_Readings.bin";

    // Reads the readings table or readings text file at path.
    explicit PinyinManager(const QString& path);

    void GetPinyin(const QString& text, PinyinList& out);
    void GetPinyin(const QString& text, QList<PinyinEntry>& out);
    int Compare(const PinyinList& a, const PinyinList& b) const;
    int Compare(const QList<PinyinEntry>& a, const QList<PinyinEntry>& b) const;
    int CompareText(const QString& a, const QString& b) const;
    int CompareChar(ushort a, ushort b) const;
    void ClearCache();

    bool HasReading(ushort c) const { return m_table.Syllable(c) >= 0; }
    // Number of the reading in text order of the readings, -1 without reading.
    int Syllable(ushort c) const { return m_table.Syllable(c); }
    QString Reading(ushort c) const
    {
        const int s = m_table.Syllable(c);
        return s < 0 ? QString() : m_table.SyllableText(s);
    }
    int ReadingCount() const { return m_table.ReadingCount(); }
    int CacheSize() const { return m_cache.size(); }

private:
    const QString& PlainText(ushort c);

    // Indexed by code unit: every lookup of a conversion takes constant time.
    PinyinTable m_table;
    QVector<QString> m_plain; // shared one-character texts of characters without reading, made on use
    QHash<QString, PinyinList> m_cache;
};
