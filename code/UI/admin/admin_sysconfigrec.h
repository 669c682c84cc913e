/*
 * Declares the recording page, whose controls are child pointers, null until BuildForm creates
 * them. m_param holds the last values loaded from or accepted by the service.
 */
#pragma once
// Client configuration page "Recording": formats and folders of local and downloaded recordings.
#include "svc_rec_config.h"
#include <QWidget>

class QComboBox;
class QPushButton;
class CustomEdit;

class SysConfigRec : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigRec(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnLocalBrowse_clicked();
    void on_btnDownBrowse_clicked();
    void on_btnDefault_clicked();

private:
    void BuildForm();

    QComboBox* m_localFmt = nullptr;
    QComboBox* m_downFmt = nullptr;
    CustomEdit* m_localPath = nullptr;
    CustomEdit* m_downPath = nullptr;
    QPushButton* m_btnLocalBrowse = nullptr;
    QPushButton* m_btnDownBrowse = nullptr;
    QPushButton* m_btnDefault = nullptr;

    // The baseline that SaveConfig starts from and compares against.
    CRecordParam m_param;
};
