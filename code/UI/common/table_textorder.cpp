#include "table_textorder.h"
#include "CCommonUtil.h"
#include "common_pinyin_manager.h"
#include <QMap>

namespace tableorder {

int CompareText(const QString& a, const QString& b)
{
    return PinyinManager::GetInstance()->CompareText(a, b);
}

std::vector<std::u32string> TextKeys(const std::vector<QString>& texts)
{
    // Characters without a reading keep their lower-cased code unit (below 0x10000); those
    // with one rank after all of them by their reading, equal readings ranking alike.
    const PinyinManager* pm = PinyinManager::GetInstance();
    QMap<QString, char32_t> readingRank;
    for (const QString& t : texts)
        for (const QChar ch : t) {
            const ushort c = ch.toLower().unicode();
            if (pm->HasReading(c))
                readingRank.insert(pm->Reading(c), 0);
        }
    char32_t next = 0x10000;
    for (auto it = readingRank.begin(); it != readingRank.end(); ++it)
        it.value() = next++;

    std::vector<std::u32string> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts) {
        std::u32string k;
        k.reserve(size_t(t.size()));
        for (const QChar ch : t) {
            const ushort c = ch.toLower().unicode();
            k.push_back(pm->HasReading(c) ? readingRank.value(pm->Reading(c)) : char32_t(c));
        }
        keys.push_back(std::move(k));
    }
    return keys;
}

quint32 IpValue(const QString& text)
{
    return static_cast<quint32>(CCommonUtil::ToULongIp(text.toUtf8().toStdString()));
}

} // namespace tableorder
