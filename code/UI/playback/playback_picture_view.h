#pragma once
// Picture list of the playback right panel (local pictures).
#include <QWidget>

class PlaybackPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackPictureView(QWidget* parent = nullptr);

    void ClearPictures();
    int PictureCount() const { return m_nCount; }

private:
    int m_nCount = 0;
};
