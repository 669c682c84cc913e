#pragma once
// "Version": the VMS device is older than this client; reports Download (0), Continue (1)
// or Cancel (2).
#include "dialog_ex.h"

class LoginLowerVerDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit LoginLowerVerDlg(QWidget* parent);

public slots:
    void on_btnDownload_clicked();
    void on_btnCancel_clicked();
    void on_btnContinue_clicked();
    void OnCloseWindow() override;

protected:
    void reject() override;
};
