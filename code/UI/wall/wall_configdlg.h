#pragma once
// Adding or editing a video wall: name, size, output format, and the decoding outputs bound to
// its screens; OK saves the wall and its windows.
#include "CServiceManager.h"
#include "dialog_ex.h"

class CustomCheck;
class CustomEdit;
class DecoderPanel;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class WallLayout;
class WallScene;
class WallWnd;

class WallConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    WallConfigDlg(int wallKind, WallScene* canvas, WALL_ID wallId, QWidget* parent = nullptr);
    ~WallConfigDlg() override;

    // The wall as saved once the dialog was accepted.
    CVideoWallInfo m_oWallInfo;

    DecoderPanel* Panel() const { return m_pDecodePanel; }
    WallWnd* Grid() const { return m_pWallWnd; }

public slots:
    void OnEditWall();
    void OnUnbindAll();
    void OnBindAll();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnBindChannel(bool bBind, CHN_ID lChnId);
    void OnPMRDevChanged(DEV_ID lDevId);
    void OnResolutionChanged(int);
    void addDCResolution();
    void DeletedAllWndAndLed();

private:
    void MakeDefaultName();
    void FillPmrResolutions(DEV_ID device);
    void UpdateEditButton();
    void AutoBind();
    void ShowSizes();
    int CurrentFormat() const;

    int m_nWallKind = 0;
    WALL_ID m_lWallId = -1;
    bool m_bAddMode = true;
    WallScene* m_pCanvas = nullptr;

    CustomEdit* m_pNameEdit = nullptr;
    QLabel* m_pRow = nullptr;
    QLabel* m_pColumn = nullptr;
    QPushButton* m_pEdit = nullptr;
    QComboBox* m_pResolution = nullptr;
    CustomCheck* m_pAutoBind = nullptr;
    DecoderPanel* m_pDecodePanel = nullptr;
    WallWnd* m_pWallWnd = nullptr;
    WallLayout* m_pConfigCtrl = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
