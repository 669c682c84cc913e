/*
 * Declares the snapshot page, whose controls are child pointers, null until BuildForm creates
 * them. m_param holds the last values loaded from or accepted by the service, which SaveConfig
 * compares against.
 */
#pragma once
// Client configuration page "Snapshot": format, folder, mode, continuous interval and count.
#include "svc_rec_config.h"
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class CustomEdit;

class SysConfigPic : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigPic(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnImgBrowse_clicked();
    void on_btnDefault_clicked();

private:
    void BuildForm();

    QRadioButton* m_rbtnModeAuto = nullptr;
    QRadioButton* m_rbtnModeManual = nullptr;
    QRadioButton* m_rbtnFormatJPEG = nullptr;
    QRadioButton* m_rbtnFormatBMP = nullptr;
    QComboBox* m_snapInterval = nullptr;
    QComboBox* m_snapNumber = nullptr;
    CustomEdit* m_imgPath = nullptr;
    QPushButton* m_btnImgBrowse = nullptr;
    QPushButton* m_btnDefault = nullptr;
    // The button groups turn the checked radio button into the stored value through its id.
    QButtonGroup* m_modeGroup = nullptr;
    QButtonGroup* m_formatGroup = nullptr;

    CSnapshotParam m_param;
};
