#include "table_textorder.h"
#include "CCommonUtil.h"
#include "common_pinyin_manager.h"
#include <QChar>
#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace tableorder {

namespace {

// Order of each UTF-16 code unit in CompareText: lower-cased units without reading first by
// their value, then those with one by the number of their reading.
struct CharOrder
{
    std::vector<quint32> order;
    quint32 limit = 0; // one past the largest value in order
};

const CharOrder& charOrder()
{
    static const CharOrder table = [] {
        const PinyinManager* pm = PinyinManager::GetInstance();
        CharOrder t;
        t.order.resize(0x10000);
        for (uint c = 0; c < 0x10000; ++c) {
            const ushort low = QChar(ushort(c)).toLower().unicode();
            const int s = pm->Syllable(low);
            t.order[c] = s < 0 ? quint32(low) : 0x10000u + quint32(s);
            t.limit = std::max(t.limit, t.order[c] + 1);
        }
        return t;
    }();
    return table;
}

struct Entry
{
    quint64 key;
    quint32 row;
    bool operator<(const Entry& o) const { return key < o.key || (key == o.key && row < o.row); }
};

} // namespace

int CompareText(const QString& a, const QString& b)
{
    return PinyinManager::GetInstance()->CompareText(a, b);
}

std::vector<std::u32string> TextKeys(const std::vector<QString>& texts)
{
    const quint32* order = charOrder().order.data();
    std::vector<std::u32string> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts) {
        std::u32string k;
        k.reserve(size_t(t.size()));
        for (const QChar ch : t)
            k.push_back(char32_t(order[ch.unicode()]));
        keys.push_back(std::move(k));
    }
    return keys;
}

quint32 IpValue(const QString& text)
{
    // Four parts of plain digits are read here; other texts with three dots as the service reads them.
    const ushort* u = reinterpret_cast<const ushort*>(text.constData());
    const int n = text.size();
    int dots = 0;
    bool digitsOnly = true;
    for (int i = 0; i < n; ++i) {
        if (u[i] == '.')
            ++dots;
        else if (u[i] == ':')
            return 0; // no part with a colon is a number
        else if (u[i] < '0' || u[i] > '9')
            digitsOnly = false;
    }
    if (dots != 3)
        return 0;
    if (!digitsOnly)
        return static_cast<quint32>(CCommonUtil::ToULongIp(text.toUtf8().toStdString()));
    quint32 value = 0;
    uint part = 0;
    int digits = 0;
    for (int i = 0; i <= n; ++i) {
        if (i == n || u[i] == '.') {
            if (digits == 0 || part > 255)
                return 0;
            value = (value << 8) | part;
            part = 0;
            digits = 0;
        } else {
            part = std::min(part * 10 + uint(u[i] - '0'), 1000u);
            ++digits;
        }
    }
    return value;
}

// Texts become sequences of dense character ranks; rows are sorted by as many ranks as fit in
// 64 bits, then each run of equal prefixes by the next ranks, until the texts end or differ.
std::vector<int> SortedRows(const std::vector<QString>& texts, bool ascending)
{
    const CharOrder& co = charOrder();
    const quint32* order = co.order.data();
    const size_t n = texts.size();
    std::vector<quint32> start(n + 1);
    size_t total = 0;
    for (size_t i = 0; i < n; ++i) {
        start[i] = quint32(total);
        total += size_t(texts[i].size());
    }
    start[n] = quint32(total);
    std::vector<quint32> units(total);
    std::vector<quint32> rank(co.limit, 0);
    for (size_t i = 0; i < n; ++i) {
        const ushort* u = reinterpret_cast<const ushort*>(texts[i].constData());
        quint32* out = units.data() + start[i];
        const int len = texts[i].size();
        for (int j = 0; j < len; ++j) {
            out[j] = order[u[j]];
            rank[out[j]] = 1;
        }
    }
    quint32 distinct = 0;
    for (quint32& r : rank)
        if (r)
            r = ++distinct; // 0 stands for past the end
    for (quint32& u : units)
        u = rank[u];
    int bits = 1;
    while ((quint64(1) << bits) <= distinct)
        ++bits;
    const quint32 perKey = quint32(64 / bits);

    std::vector<Entry> entries(n);
    for (size_t i = 0; i < n; ++i)
        entries[i].row = quint32(i);
    struct Range
    {
        size_t from, to;
        quint32 depth;
    };
    std::vector<Range> todo{{0, n, 0}};
    while (!todo.empty()) {
        const Range r = todo.back();
        todo.pop_back();
        for (size_t i = r.from; i < r.to; ++i) {
            const quint32 row = entries[i].row;
            const quint32 len = start[row + 1] - start[row];
            const quint32* u = units.data() + start[row];
            quint64 key = 0;
            for (quint32 j = r.depth; j < r.depth + perKey; ++j)
                key = (key << bits) | (j < len ? u[j] : 0);
            entries[i].key = ascending ? key : ~key;
        }
        std::sort(entries.begin() + long(r.from), entries.begin() + long(r.to));
        for (size_t i = r.from; i < r.to;) {
            size_t j = i + 1;
            while (j < r.to && entries[j].key == entries[i].key)
                ++j;
            const quint32 row = entries[i].row;
            if (j - i > 1 && start[row + 1] - start[row] >= r.depth + perKey)
                todo.push_back({i, j, r.depth + perKey}); // equal so far and not ended
            i = j;
        }
    }
    std::vector<int> rows(n);
    for (size_t i = 0; i < n; ++i)
        rows[i] = int(entries[i].row);
    return rows;
}

std::vector<int> SortedRowsByIp(const std::vector<QString>& texts, bool ascending)
{
    const size_t n = texts.size();
    std::vector<quint64> keys(n);
    for (size_t i = 0; i < n; ++i) {
        const quint32 v = IpValue(texts[i]);
        keys[i] = (quint64(ascending ? v : ~v) << 32) | quint64(i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> rows(n);
    for (size_t i = 0; i < n; ++i)
        rows[i] = int(keys[i] & 0xffffffffu);
    return rows;
}

} // namespace tableorder
