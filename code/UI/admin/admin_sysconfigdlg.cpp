#include "admin_sysconfigdlg.h"

SysConfigDlg::SysConfigDlg(int page, QWidget* parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("DialogBK"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setModal(true);
}
