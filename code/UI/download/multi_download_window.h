#pragma once
// Multi-channel recording download window; created hidden by the status bar.
#include "wait_taskdialog.h"

class MultiDownloadWindow : public WaitTaskDialog
{
    Q_OBJECT
public:
    explicit MultiDownloadWindow(QWidget* parent = nullptr);
};
