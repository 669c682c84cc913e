#pragma once
// Mandarin readings of the Basic Multilingual Plane: parsed from the readings file (Unihan layout)
// or mapped from the compact table the build makes of it (code unit -> syllable, syllables once).
#include "common_pinyin_table_map.h"
#include <QByteArray>
#include <QString>
#include <QVector>

class PinyinTable
{
public:
    enum LoadResult { Loaded, NotOpened, Invalid };

    PinyinTable() = default;
    PinyinTable(const PinyinTable&) = delete;
    PinyinTable& operator=(const PinyinTable&) = delete;

    // Reads a table written by ToTable, or else a readings text file.
    LoadResult Load(const QString& path);
    // Text of a readings file: the kMandarin lines, tone marks removed; later lines win.
    void Parse(const QByteArray& text);
    // The compact form: header, one syllable number per code unit, then the syllable texts.
    QByteArray ToTable() const;

    // Syllable number of a code unit (in text order of the syllables), -1 without reading.
    int Syllable(ushort c) const { return m_index ? int(m_index[c]) - 1 : -1; }
    const QString& SyllableText(int syllable) const { return m_syllables.at(syllable); }
    int SyllableCount() const { return m_syllables.size(); }
    int ReadingCount() const { return m_readingCount; }

private:
    void Clear();

    PinyinTableMap m_map;             // mapped table
    const quint16* m_index = nullptr; // 0x10000 entries: syllable + 1, or 0
    QVector<quint16> m_ownIndex; // index of a parsed text file
    QVector<QString> m_syllables; // sorted, each text once
    int m_readingCount = 0;
};
