#pragma once
// "Status": online state of the encoding devices.
#include "dialog_ex.h"

class QTableWidget;

class CStatusWindow : public DialogEx
{
    Q_OBJECT
public:
    explicit CStatusWindow(QWidget* parent = nullptr);

    // Reads the encoding devices again.
    void RefreshStatus();
    QTableWidget* Table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};
