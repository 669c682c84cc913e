/*
 * SetLogInfo puts the three texts into fields that the constructor disables, and also keeps them
 * in m_time, m_user and m_description. The Close button's slot closes the dialog.
 */
#pragma once
// "Log Details": one operation log record's time, user and description, read only.
#include "dialog_ex.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class LogDetailInfoDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit LogDetailInfoDlg(QWidget* parent = nullptr);
    ~LogDetailInfoDlg() override;

    void SetLogInfo(const QString& time, const QString& user, const QString& description);

public slots:
    void on_pushButton_clicked();

private:
    QLineEdit* userNameEdit = nullptr;
    QLineEdit* logTimeEdit = nullptr;
    QTextEdit* detailEdit = nullptr;
    QPushButton* pushButton = nullptr;
    QString m_time;
    QString m_user;
    QString m_description;
};
