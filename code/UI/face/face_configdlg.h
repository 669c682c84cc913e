/*
 * Declares the task dialog that FaceConfigForm::RunDialog builds on the stack and runs through
 * UiSeam::Exec. It receives -1 as taskId from the Add button, or the id stored in a row's Name
 * cell from Edit, together with the form's current library type, 0 or 1, which is the index of the
 * clicked tab.
 */
#pragma once
// Adds or edits one face monitoring task: name, library, validity, threshold, remarks and the
// cameras of face-capable devices.
#include "dialog_ex.h"
#include "svc_rec_face.h"

class CustomEdit;
class FaceConfigChnPanel;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTextEdit;

class FaceConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    FaceConfigDlg(qint64 taskId, int libType, QWidget* parent = nullptr);
    ~FaceConfigDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void setThreholdValue(int lValue);

private:
    void LoadLibCombo();
    void ShowTaskInfo(const CFaceTaskInfo& task);

    // m_nTaskId starts at -1, the same value the Add button passes for a new task.
    bool m_bAdd = true;
    qint64 m_nTaskId = -1;
    int m_nEnable = 1;
    int m_nLibType = 0;

    CustomEdit* oNameEdit = nullptr;
    QComboBox* oLibCombo = nullptr;
    QDateTimeEdit* dateTimeEdit_start = nullptr;
    QDateTimeEdit* dateTimeEdit_end = nullptr;
    QSlider* thresholdSlider = nullptr;
    QLabel* threhold_label = nullptr;
    QLabel* labelNote = nullptr;
    QTextEdit* discript_textEdit = nullptr;
    QFrame* framedown = nullptr;
    QLabel* label = nullptr;
    FaceConfigChnPanel* olistPanel = nullptr;
    QLabel* label_2 = nullptr;
    QFrame* frameOkCancel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
