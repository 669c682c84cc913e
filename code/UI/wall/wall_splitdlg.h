#pragma once
// Splicing the screens of a wall's current scene (OK and Cancel only for now).
#include "dialog_ex.h"
#include "svc_rec_wall.h"

class QPushButton;

class WallSplitDlg : public DialogEx
{
    Q_OBJECT
public:
    WallSplitDlg(const CVideoWallScene& scene, int mode, QWidget* parent = nullptr);
    ~WallSplitDlg() override;

    // The scene with the splicing applied (the scene given, until OK).
    const CVideoWallScene& GetScene() const { return m_oScene; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    CVideoWallScene m_oScene;
    int m_nMode = 1;
};
