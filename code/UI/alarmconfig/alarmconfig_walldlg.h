#pragma once
// "Alarm to Video Wall Task Info": a task's name, wall, remarks and the scene composed on a
// canvas that never touches the wall; stored on OK.
#include "CServiceManager.h"
#include <QDialog>

class CustomEdit;
class MulitLineEdit;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class WallCtrlPanel;
class WallScene;
class WallTaskChnPanel;

class AlarmConfigWallDlg : public QDialog
{
    Q_OBJECT
public:
    // taskId -1 makes a new task (on wallId when it is not -1); else edits that task.
    AlarmConfigWallDlg(qint64 taskId, qint64 wallId, QWidget* parent = nullptr);
    ~AlarmConfigWallDlg() override;

    struct Form
    {
        QLabel* label = nullptr;
        CustomEdit* oNameEdit = nullptr;
        QLabel* label_3 = nullptr;
        QComboBox* cbxWall = nullptr;
        QFrame* frame = nullptr;
        QPushButton* titleButton = nullptr;
        QWidget* AlarmGroupPanel = nullptr;
        QFrame* oBtnPanel = nullptr;
        QPushButton* btnToSel = nullptr;
        QPushButton* btnToAll = nullptr;
        WallTaskChnPanel* oDevicePanel = nullptr;
        QFrame* frame_2 = nullptr;
        WallScene* oWallArea = nullptr;
        WallCtrlPanel* oCtrlPanel = nullptr;
        QLabel* label_2 = nullptr;
        MulitLineEdit* oDescEdit = nullptr;
        QPushButton* btnOK = nullptr;
        QPushButton* btnCancel = nullptr;
    };
    Form* ui = nullptr;

public slots:
    void OnSelWall(int index);
    void OnSelChanged();
    void OnSelCamera(CHN_ID channel);
    void OnPlayToSelScreen();
    void OnPlayToWall();
    void OnSplitJoint();
    void OnSortByPos();

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void BuildForm();
    void LoadWallList();
    void LoadTask();
    void PlayCheckedChannels(bool screen);
    static void ApplyCapabilityRule(const CVideoWallInfo& wall, CPMRCapability& cap);

    qint64 m_taskId = -1;
    bool m_bAdd = true;
};
