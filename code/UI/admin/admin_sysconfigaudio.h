#pragma once
// Settings page of the audio compression and sampling rate (no window shows it).
#include "svc_rec_config.h"
#include <QWidget>

class QComboBox;
class QPushButton;

class SysConfigAudio : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigAudio(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    void changeRateState(int);

private:
    void BuildForm();

    QComboBox* m_encode = nullptr;
    QComboBox* m_sample = nullptr;
    QPushButton* m_btnDefault = nullptr;

    CAudioParam m_param;
};
