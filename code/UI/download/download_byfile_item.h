#pragma once
// Table item of the download result tables: keeps one raw 64-bit value beside its text.
#include <QTableWidgetItem>

class ByFileItem : public QTableWidgetItem
{
public:
    explicit ByFileItem(qint64 value);
    ~ByFileItem() override;

    qint64 m_value = 0;
};
