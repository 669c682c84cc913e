#pragma once
// Client configuration dialog: a tree of entries, the stack of settings pages, OK/Cancel/Apply.
#include "dialog_ex.h"
#include <QMap>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SysConfigVideo;
class SysConfigPic;
class SysConfigRec;
class SysConfigStart;
class SysConfigAlarm;
class SysConfigLog;
class sysConfig_Maintenance;
class SysConfigService;
class SysConfigMail;

class SysConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    SysConfigDlg(int page, QWidget* parent = nullptr);
    ~SysConfigDlg() override;

    // Saves the pages in stack order up to the first failure; true when one failed.
    bool SavePages();

private slots:
    void showSelectedView(QTreeWidgetItem* item, int column);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_btnApply_clicked();

private:
    void BuildForm();
    bool Save();

    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnApply = nullptr;
    QMap<int, QString>* m_texts = nullptr;

    SysConfigVideo* m_video = nullptr;
    SysConfigPic* m_pic = nullptr;
    SysConfigRec* m_rec = nullptr;
    SysConfigStart* m_start = nullptr;
    SysConfigAlarm* m_alarm = nullptr;
    SysConfigLog* m_log = nullptr;
    sysConfig_Maintenance* m_maintenance = nullptr;
    SysConfigService* m_service = nullptr;
    SysConfigMail* m_mail = nullptr;
};
