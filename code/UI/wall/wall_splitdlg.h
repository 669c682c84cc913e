#pragma once
// "Splice Screens": the screens of a wall's scene as a grid on which rectangles of bound screens
// are spliced into blocks; OK turns blocks and single bound screens into the scene's windows.
#include "CServiceManager.h"
#include "dialog_ex.h"

class QLabel;
class QPushButton;
class WallLayout;
class WallWnd;

class WallSplitDlg : public DialogEx
{
    Q_OBJECT
public:
    // mode 1: the wall's current windows, read from and written to the service; mode 2: the
    // scene's own windows, kept in the dialog.
    WallSplitDlg(const CVideoWallScene& scene, int mode, QWidget* parent = nullptr);
    ~WallSplitDlg() override;

    // The scene given, with the windows the grid makes of its blocks and bound screens.
    const CVideoWallScene& GetScene() const;

    WallWnd* Grid() const { return m_pWallWnd; }
    WallLayout* Bar() const { return m_pConfigCtrl; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnSelWndChanged();
    void OnSplice();
    void OnUnsplice();

private:
    CVideoWallInfo m_oWallInfo;
    mutable CVideoWallScene m_oScene;
    WallWnd* m_pWallWnd = nullptr;
    WallLayout* m_pConfigCtrl = nullptr;
    int m_nMode = 1;
};
