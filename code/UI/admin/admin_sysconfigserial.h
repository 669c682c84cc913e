#pragma once
// Settings page of the control keyboard's serial port (no window shows it).
#include "svc_rec_config.h"
#include <QWidget>

class QComboBox;
class QPushButton;

class SysConfigSerial : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigSerial(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    void comNumChanged(int);

private:
    void BuildForm();

    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
    QComboBox* m_databit = nullptr;
    QComboBox* m_protocol = nullptr;
    QPushButton* m_btnDefault = nullptr;

    CCommParam m_param;
};
