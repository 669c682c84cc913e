#pragma once
// Mandarin readings of Chinese text, for ordering names by pronunciation.
#include <QBitArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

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
    // The process-wide instance; the first call reads "res/Unihan_Readings.txt" under the module path.
    static PinyinManager* GetInstance();

    // Reads the readings file at path (the shared instance uses the module path).
    explicit PinyinManager(const QString& path);

    void GetPinyin(const QString& text, PinyinList& out);
    void GetPinyin(const QString& text, QList<PinyinEntry>& out);
    int Compare(const PinyinList& a, const PinyinList& b) const;
    int Compare(const QList<PinyinEntry>& a, const QList<PinyinEntry>& b) const;
    int CompareText(const QString& a, const QString& b) const;
    int CompareChar(ushort a, ushort b) const;
    void ClearCache();

    bool HasReading(ushort c) const { return m_hasReading.testBit(c); }
    QString Reading(ushort c) const { return m_readings.at(c); }
    int ReadingCount() const { return m_readingCount; }
    int CacheSize() const { return m_cache.size(); }

private:
    void Load(const QString& path);
    const QString& PlainText(ushort c);

    // Indexed by code unit: a flat table answers every lookup of a conversion in constant time.
    QVector<QString> m_readings;
    QBitArray m_hasReading;
    int m_readingCount = 0;
    QVector<QString> m_plain; // shared one-character texts of characters without reading
    QHash<QString, PinyinList> m_cache;
};
