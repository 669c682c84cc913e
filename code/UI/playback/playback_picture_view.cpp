#include "playback_picture_view.h"

PlaybackPictureView::PlaybackPictureView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackPictureView"));
}

void PlaybackPictureView::ClearPictures()
{
    m_nCount = 0;
}
