/*
 * PinyinTable gets Mandarin readings either by mapping a prebuilt binary table through
 * PinyinTableMap or, when the file is no such table, by parsing tab-separated text lines tagged
 * kMandarin. Both paths leave m_index, one 16-bit entry per UTF-16 code unit, and m_syllables, the
 * distinct syllable texts in sorted order. ToTable writes parsed data back as header, index,
 * offsets and text pool.
 */
#include "common_pinyin_table.h"
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
constexpr int kTableUnits = PinyinTableMap::kUnits;
using Header = PinyinTableMap::Header;

// Maps each tone-marked vowel to its plain vowel, four code points to ü, so readings differing
// only in tone share one syllable text.
QChar plainVowel(ushort c)
{
    switch (c) {
    case 0x0101: case 0x00E1: case 0x01CE: case 0x00E0: return QLatin1Char('a');
    case 0x014D: case 0x00F3: case 0x01D2: case 0x00F2: return QLatin1Char('o');
    case 0x0113: case 0x00E9: case 0x011B: case 0x00E8: return QLatin1Char('e');
    case 0x012B: case 0x00ED: case 0x01D0: case 0x00EC: return QLatin1Char('i');
    case 0x016B: case 0x00FA: case 0x01D4: case 0x00F9: return QLatin1Char('u');
    case 0x01D6: case 0x01D8: case 0x01DA: case 0x01DC: return QChar(0x00FC);
    default: return QChar(c);
    }
}

// Code point of a "U+" field; false for text that is no hexadecimal number.
bool codePoint(std::string_view field, uint& code)
{
    bool ok = false;
    // Skips the two-character prefix and parses the rest as hexadecimal; fromRawData avoids
    // copying the field.
    code = QByteArray::fromRawData(field.data() + 2, int(field.size() - 2)).toUInt(&ok, 16);
    return ok;
}
} // namespace

void PinyinTable::Clear()
{
    // m_index may point into the mapping, so it is cleared before Unmap releases that memory.
    m_index = nullptr;
    m_ownIndex.clear();
    m_syllables.clear();
    m_readingCount = 0;
    m_map.Unmap();
}

PinyinTable::LoadResult PinyinTable::Load(const QString& path)
{
    Clear();
    switch (m_map.Map(QFile::encodeName(path).constData())) {
    case PinyinTableMap::NotOpened:
        return NotOpened;
    case PinyinTableMap::Invalid:
        return Invalid;
    case PinyinTableMap::Mapped: {
        // Syllable texts are copied out of the mapping into QStrings.
        m_syllables.resize(int(m_map.SyllableCount()));
        for (uint32_t i = 0; i < m_map.SyllableCount(); ++i) {
            uint32_t length = 0;
            const uint16_t* text = m_map.SyllableText(i, length);
            m_syllables[int(i)] = QString(reinterpret_cast<const QChar*>(text), int(length));
        }
        m_readingCount = int(m_map.ReadingCount());
        m_index = m_map.Index();
        return Loaded;
    }
    // A file that opens but is not a binary table is read as text below.
    case PinyinTableMap::NotTable:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return NotOpened;
    // Parse reports Loaded even when no line held a reading.
    Parse(file.readAll());
    return Loaded;
}

void PinyinTable::Parse(const QByteArray& all)
{
    Clear();
    // Scratch arrays of one entry per code unit; has marks the units that received a reading.
    QVector<QString> readings(kTableUnits);
    QVector<bool> has(kTableUnits, false);
    const char* p = all.constData();
    const char* const end = p + all.size();
    static constexpr std::string_view kTag("kMandarin");

    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* next = nl ? nl + 1 : end;
        // Line ends are normalised: carriage returns before the line feed are dropped.
        while (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        const std::string_view line(p, size_t(lineEnd - p));
        p = next;
        if (line.empty() || line.front() == '#' || line.find(kTag) == std::string_view::npos)
            continue;

        uint code = 0;
        bool haveCode = false;
        std::string_view reading;
        size_t start = 0;
        // Running start up to the line size reads the field after the last tab too; the last field
        // that is neither a code point nor the tag becomes the reading.
        while (start <= line.size()) {
            size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos)
                tab = line.size();
            const std::string_view field = line.substr(start, tab - start);
            if (field.size() >= 2 && field[0] == 'U' && field[1] == '+')
                haveCode = codePoint(field, code);
            else if (field != kTag)
                reading = field;
            start = tab + 1;
        }
        // Lines without a usable code point, and those beyond the basic plane, are not kept.
        if (!haveCode || code > 0xFFFF)
            continue;

        QString text = QString::fromUtf8(reading.data(), int(reading.size()));
        for (QChar& ch : text)
            ch = plainVowel(ch.unicode());
        // A repeated code point is counted once; its later line replaces the earlier reading.
        if (!has[int(code)]) {
            has[int(code)] = true;
            ++m_readingCount;
        }
        readings[int(code)] = text;
    }

    // Syllables in text order, each once, so that their numbers compare as their texts do.
    QHash<QString, int> numbers;
    for (int c = 0; c < kTableUnits; ++c)
        if (has[c])
            numbers.insert(readings[c], 0);
    // Sorting makes syllable numbers ordered like their texts: readings "ba" and "a" become 0 for
    // "a" and 1 for "ba".
    m_syllables = QVector<QString>(numbers.keys().toVector());
    std::sort(m_syllables.begin(), m_syllables.end());
    for (int i = 0; i < m_syllables.size(); ++i)
        numbers[m_syllables[i]] = i;
    // Zero marks a code unit without reading, so each stored value is the syllable number plus
    // one.
    m_ownIndex = QVector<quint16>(kTableUnits, 0);
    for (int c = 0; c < kTableUnits; ++c)
        if (has[c])
            m_ownIndex[c] = quint16(numbers.value(readings[c]) + 1);
    // From here the index points into the table's own vector instead of a mapping.
    m_index = m_ownIndex.constData();
}

QByteArray PinyinTable::ToTable() const
{
    // One start per syllable plus a final end, so syllable i spans offsets[i] to offsets[i+1];
    // "a", "ba" give offsets 0, 1, 3 and pool a, b, a.
    QVector<quint32> offsets;
    QVector<quint16> pool;
    offsets.reserve(m_syllables.size() + 1);
    for (const QString& s : m_syllables) {
        offsets.append(quint32(pool.size()));
        for (const QChar ch : s)
            pool.append(ch.unicode());
    }
    offsets.append(quint32(pool.size()));

    Header h;
    std::memcpy(h.magic, PinyinTableMap::kMagic, sizeof(h.magic));
    h.byteOrder = PinyinTableMap::kByteOrder;
    h.readingCount = quint32(m_readingCount);
    h.syllableCount = quint32(m_syllables.size());
    h.poolUnits = quint32(pool.size());
    QByteArray out;
    out.append(reinterpret_cast<const char*>(&h), int(sizeof(h)));
    // Without an index the section is still written as zeros, keeping the offsets and pool at
    // fixed positions.
    if (m_index)
        out.append(reinterpret_cast<const char*>(m_index), kTableUnits * int(sizeof(quint16)));
    else
        out.append(QByteArray(kTableUnits * int(sizeof(quint16)), '\0'));
    out.append(reinterpret_cast<const char*>(offsets.constData()), offsets.size() * int(sizeof(quint32)));
    out.append(reinterpret_cast<const char*>(pool.constData()), pool.size() * int(sizeof(quint16)));
    return out;
}
