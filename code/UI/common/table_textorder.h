#pragma once
// Order of table cell texts: pinyin-aware text order and numeric IPv4 order.
#include <QString>
#include <string>
#include <vector>

namespace tableorder {
// -1, 0 or 1: a before, equal to or after b in pinyin-aware text order.
int CompareText(const QString& a, const QString& b);
// Sort keys of texts: comparing two keys as plain sequences gives the order of CompareText.
std::vector<std::u32string> TextKeys(const std::vector<QString>& texts);
// The dotted IPv4 text as a number (first byte most significant), as the service reads it.
quint32 IpValue(const QString& text);
// Row numbers in the order of their texts by CompareText (or by IpValue), either way;
// rows that compare equal keep their order.
std::vector<int> SortedRows(const std::vector<QString>& texts, bool ascending);
std::vector<int> SortedRowsByIp(const std::vector<QString>& texts, bool ascending);
} // namespace tableorder
