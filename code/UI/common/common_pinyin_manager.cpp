/*
 * PinyinManager converts text into one reading entry per UTF-16 code unit through its PinyinTable,
 * keeps each conversion in a cache keyed by lower-cased text, and orders names by those readings.
 * GetPinyin fills the cache that ClearCache empties, and Compare orders converted lists.
 * CompareText and CompareChar compare raw text through syllable numbers without converting or
 * caching. Characters without a reading keep their own character, taken from a lazily sized shared
 * array.
 */
#include "common_pinyin_manager.h"
#include "common_log.h"
#include "CCommonUtil.h"

namespace {
// One slot per UTF-16 code unit, so any ushort can index the plain-text array.
constexpr int kUnits = 0x10000;

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

template <typename List>
int compareLists(const List& a, const List& b)
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const PinyinEntry& x = a.at(i);
        const PinyinEntry& y = b.at(i);
        // An entry with a reading sorts after one without, whatever their texts.
        if (x.found != y.found)
            return x.found ? 1 : -1;
        const int c = sign(x.text.compare(y.text));
        if (c != 0)
            return c;
    }
    // Equal up to the shorter length: the shorter list sorts first, so [a] comes before [a, b].
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? 1 : -1;
}
} // namespace

PinyinManager* PinyinManager::GetInstance()
{
    // Created on the first call and kept for the life of the process.
    static PinyinManager* instance = nullptr;
    if (!instance)
        instance = new PinyinManager(QString::fromStdString(CCommonUtil::GetModulePath())
                                     + QLatin1String(kTableFile));
    return instance;
}

PinyinManager::PinyinManager(const QString& path)
{
    switch (m_table.Load(path)) {
    case PinyinTable::NotOpened:
        QV_LOG(4, QStringLiteral("Open file [%1] failed").arg(path));
        break;
    case PinyinTable::Invalid:
        QV_LOG(4, QStringLiteral("Readings table [%1] is damaged").arg(path));
        break;
    case PinyinTable::Loaded:
        break;
    }
}

const QString& PinyinManager::PlainText(ushort c)
{
    // The 65536-entry array is allocated only when the first character without a reading appears.
    if (m_plain.isEmpty())
        m_plain.resize(kUnits);
    QString& s = m_plain[c];
    if (s.isNull())
        s = QString(QChar(c));
    return s;
}

void PinyinManager::GetPinyin(const QString& text, PinyinList& out)
{
    // Lower-casing first lets "Abc" and "abc" share one cache entry and the same readings.
    const QString key = text.toLower();
    const auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd()) {
        out = it.value();
        return;
    }
    PinyinList list;
    list.reserve(key.size());
    for (const QChar ch : key) {
        const ushort c = ch.unicode();
        PinyinEntry e;
        const int syllable = m_table.Syllable(c);
        if (syllable >= 0) {
            e.found = true;
            e.text = m_table.SyllableText(syllable);
        } else {
            e.text = PlainText(c);
        }
        list.append(e);
    }
    m_cache.insert(key, list);
    out = list;
}

void PinyinManager::GetPinyin(const QString& text, QList<PinyinEntry>& out)
{
    PinyinList list;
    GetPinyin(text, list);
    out = list.toList();
}

int PinyinManager::Compare(const PinyinList& a, const PinyinList& b) const
{
    return compareLists(a, b);
}

int PinyinManager::Compare(const QList<PinyinEntry>& a, const QList<PinyinEntry>& b) const
{
    return compareLists(a, b);
}

int PinyinManager::CompareChar(ushort a, ushort b) const
{
    // Syllable numbers follow the text order of the syllables; -1 (no reading) sorts first.
    const int ra = m_table.Syllable(a);
    const int rb = m_table.Syllable(b);
    // Two characters without readings fall back to code-unit order; otherwise two different
    // characters with the same syllable compare equal.
    if (ra < 0 && rb < 0)
        return a > b ? 1 : (a < b ? -1 : 0);
    return ra > rb ? 1 : (ra < rb ? -1 : 0);
}

int PinyinManager::CompareText(const QString& a, const QString& b) const
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const int c = CompareChar(a.at(i).toLower().unicode(), b.at(i).toLower().unicode());
        if (c != 0)
            return c;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? 1 : -1;
}

void PinyinManager::ClearCache()
{
    m_cache.clear();
}
