#pragma once
// Notice that the client is already running: an icon, the text and OK.
#include "dialog_ex.h"
#include <QWidget>

class ExitDialog : public DialogEx
{
    Q_OBJECT
public:
    explicit ExitDialog(QWidget* parent = nullptr);

private slots:
    void on_btnOK_clicked();
};
