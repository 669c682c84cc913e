#pragma once
// Client configuration dialog, opened on a given page.
#include "dialog_ex.h"

class SysConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    SysConfigDlg(int page, QWidget* parent = nullptr);
    int FirstPage() const { return m_page; }

private:
    int m_page = 0;
};
