#include "table_textorder.h"
#include "CCommonUtil.h"
#include "common_pinyin_manager.h"

namespace tableorder {

int CompareText(const QString& a, const QString& b)
{
    return PinyinManager::GetInstance()->CompareText(a, b);
}

quint32 IpValue(const QString& text)
{
    return static_cast<quint32>(CCommonUtil::ToULongIp(text.toUtf8().toStdString()));
}

} // namespace tableorder
