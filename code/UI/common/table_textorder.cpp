#include "table_textorder.h"
#include "CCommonUtil.h"

namespace tableorder {

int CompareText(const QString& a, const QString& b)
{
    // Lower-cased code-unit order; characters with a pinyin reading follow once the pinyin
    // lookup is available.
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const ushort ca = a.at(i).toLower().unicode();
        const ushort cb = b.at(i).toLower().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? 1 : -1;
}

quint32 IpValue(const QString& text)
{
    return static_cast<quint32>(CCommonUtil::ToULongIp(text.toUtf8().toStdString()));
}

} // namespace tableorder
