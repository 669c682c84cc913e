#include "admin_sysconfigdlg.h"

SysConfigDlg::SysConfigDlg(int page, QWidget* parent) : DialogEx(parent), m_page(page)
{
    setModal(true);
}
