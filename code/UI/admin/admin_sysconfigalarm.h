#pragma once
// Client configuration page "Alarm": alarm sound switch, repeat times, playback span around an
// alarm and one sound file per alarm kind.
#include "svc_rec_config.h"
#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class CustomCheck;
class CustomEdit;

class SysConfigAlarm : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigAlarm(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    void on_btnGetWav_clicked();
    void on_btnTest_clicked();
    void on_MotionDecbtnTest_clicked();
    void on_MaskDecbtnTest_clicked();
    void on_AlarmInputbtnTest_clicked();
    void on_DeviceOffbtnTest_clicked();
    void on_OtherAlarmbtnTest_clicked();
    void on_btnGetMotionDecWav_clicked();
    void on_btnGetMaskDecWav_clicked();
    void on_btnGetAlarmInputWav_clicked();
    void on_btnGetDeviceOffWav_clicked();
    void on_btnGetOtherAlarmWav_clicked();

private:
    void BuildForm();
    // Copies a chosen .wav into the folder (unless a file of that name is there) and returns
    // the file's path there; empty when nothing was chosen or the copy failed.
    QString SelectWavFile(const QString& folder);
    void BrowseKind(QLineEdit* field);
    void Play(const QLineEdit* field);

    CustomCheck* m_enableSound = nullptr;
    QWidget* m_vmsPart = nullptr;
    QRadioButton* m_rbtnTTS = nullptr;
    QRadioButton* m_rbtnLocalSound = nullptr;
    QLineEdit* m_audioFileName = nullptr;
    CustomEdit* m_alarmDnT = nullptr;
    CustomEdit* m_alarmUpT = nullptr;
    QLabel* m_befTip = nullptr;
    QLabel* m_aftTip = nullptr;
    QLineEdit* m_motion = nullptr;
    QLineEdit* m_mask = nullptr;
    QLineEdit* m_alarmInput = nullptr;
    QLineEdit* m_deviceOff = nullptr;
    QLineEdit* m_other = nullptr;
    QList<QPushButton*> m_browseButtons;
    QList<QPushButton*> m_testButtons;
    QPushButton* m_btnGetWav = nullptr;
    QPushButton* m_btnDefault = nullptr;
    QRadioButton* m_times[4] = {};
    QButtonGroup* m_repeatGroup = nullptr;
    QButtonGroup* m_modeGroup = nullptr;

    CAlarmParam m_param;
};
