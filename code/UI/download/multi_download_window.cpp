#include "multi_download_window.h"

MultiDownloadWindow::MultiDownloadWindow(QWidget* parent) : WaitTaskDialog(parent)
{
    setWindowTitle(tr("Recording Download"));
    resize(900, 560);
}
