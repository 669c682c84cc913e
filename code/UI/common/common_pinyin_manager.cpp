#include "common_pinyin_manager.h"
#include "common_log.h"
#include "CCommonUtil.h"
#include <QFile>
#include <cstring>
#include <string_view>

namespace {
constexpr int kUnits = 0x10000;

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

void removeToneMarks(QString& s)
{
    for (QChar& ch : s)
        ch = plainVowel(ch.unicode());
}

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
        if (x.found != y.found)
            return x.found ? 1 : -1;
        const int c = sign(x.text.compare(y.text));
        if (c != 0)
            return c;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? 1 : -1;
}
} // namespace

PinyinManager* PinyinManager::GetInstance()
{
    static PinyinManager* instance = nullptr;
    if (!instance)
        instance = new PinyinManager(QString::fromStdString(CCommonUtil::GetModulePath())
                                     + QStringLiteral("res/Unihan_Readings.txt"));
    return instance;
}

PinyinManager::PinyinManager(const QString& path)
    : m_readings(kUnits), m_hasReading(kUnits), m_plain(kUnits)
{
    Load(path);
}

void PinyinManager::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QV_LOG(4, QStringLiteral("Open file [%1] failed").arg(path));
        return;
    }
    const QByteArray all = file.readAll();
    const char* p = all.constData();
    const char* const end = p + all.size();
    static const char kTag[] = "kMandarin";
    const size_t tagLen = sizeof(kTag) - 1;

    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* next = nl ? nl + 1 : end;
        // Text mode: carriage returns of the line end are dropped.
        while (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        const size_t len = size_t(lineEnd - p);
        if (len == 0 || *p == '#') {
            p = next;
            continue;
        }
        const std::string_view line(p, len);
        if (line.find(std::string_view(kTag, tagLen)) == std::string_view::npos) {
            p = next;
            continue;
        }

        uint code = 0;
        std::string_view reading;
        bool haveReading = false;
        size_t start = 0;
        while (start <= len) {
            size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos)
                tab = len;
            const std::string_view field = line.substr(start, tab - start);
            if (field.size() >= 2 && field[0] == 'U' && field[1] == '+') {
                bool ok = false;
                code = QByteArray::fromRawData(field.data() + 2, int(field.size() - 2)).toUInt(&ok, 16);
                if (!ok)
                    code = 0;
            } else if (field != std::string_view(kTag, tagLen)) {
                reading = field;
                haveReading = true;
            }
            start = tab + 1;
        }
        if (code > 0xFFFF)
            break; // supplementary planes are not kept; the file is in code-point order

        QString text = haveReading ? QString::fromUtf8(reading.data(), int(reading.size())) : QString();
        removeToneMarks(text);
        if (!m_hasReading.testBit(int(code))) {
            m_hasReading.setBit(int(code));
            ++m_readingCount;
        }
        m_readings[int(code)] = text;
        p = next;
    }
}

const QString& PinyinManager::PlainText(ushort c)
{
    QString& s = m_plain[c];
    if (s.isNull())
        s = QString(QChar(c));
    return s;
}

void PinyinManager::GetPinyin(const QString& text, PinyinList& out)
{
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
        if (m_hasReading.testBit(c)) {
            e.found = true;
            e.text = m_readings.at(c);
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
    const bool ra = m_hasReading.testBit(a);
    const bool rb = m_hasReading.testBit(b);
    if (!ra && !rb)
        return a > b ? 1 : (a < b ? -1 : 0);
    if (!ra)
        return -1;
    if (!rb)
        return 1;
    return sign(m_readings.at(a).compare(m_readings.at(b)));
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
