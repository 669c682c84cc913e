#pragma once
// Power control of one wall's screens: serial port and protocol, daily on and off times, all
// screens on or off now or after some minutes (with a notice while that is pending).
#include <QWidget>
#include "CServiceManager.h"

class CustomCheck;
class CustomEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMovie;
class QPushButton;
class QTimeEdit;
class QTimer;

class WallContral : public QWidget
{
    Q_OBJECT
public:
    explicit WallContral(WALL_ID wall, QWidget* parent = nullptr);
    ~WallContral() override;

    WALL_ID GetWallId() const { return m_lWallId; }
    QTimer* NoticeTimer() const { return m_pTimer; }

public slots:
    void OnTimingOnChkChanged(int state);
    void OnTimingOffChkChanged(int state);
    void OnDelayChkChanged(bool on);
    void OnSaveConfig();
    void OnSwitchOnAll();
    void OnSwitchOffAll();
    void OnCanelSwitchOff();
    void OnDelayTimeOut();

private:
    void BuildForm();
    void InitControls();
    void LoadConfig();
    void HideNotice();

    WALL_ID m_lWallId = -1;
    CVideoWallScreenCtrlInfo m_oCtrlInfo;
    QTimer* m_pTimer = nullptr;
    QMovie* m_pMovie = nullptr;

    QFrame* m_pFrame = nullptr;
    QComboBox* m_pCom = nullptr;
    QComboBox* m_pProtocol = nullptr;
    QCheckBox* m_pOnChk = nullptr;
    QCheckBox* m_pOffChk = nullptr;
    QTimeEdit* m_pOpenTime = nullptr;
    QTimeEdit* m_pCloseTime = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pOpenAll = nullptr;
    QPushButton* m_pCloseAll = nullptr;
    CustomCheck* m_pDelayChk = nullptr;
    CustomEdit* m_pDelayTime = nullptr;
    QFrame* m_pNotice = nullptr;
    QLabel* m_pIcon = nullptr;
    QLabel* m_pDelayLabel = nullptr;
    QPushButton* m_pCancel = nullptr;
};
