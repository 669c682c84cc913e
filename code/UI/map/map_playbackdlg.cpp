#include "map_playbackdlg.h"

MapPlaybackDlg::MapPlaybackDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("MapPlaybackDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}
