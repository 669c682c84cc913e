#pragma once
// Client configuration page "Log": how long the operation log and the alarm log are kept.
#include "svc_rec_config.h"
#include <QWidget>

class QComboBox;
class QPushButton;

class SysConfigLog : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigLog(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();

private:
    void BuildForm();

    QComboBox* m_opLog = nullptr;
    QComboBox* m_alarmLog = nullptr;
    QPushButton* m_btnDefault = nullptr;

    CLogParam m_param;
};
