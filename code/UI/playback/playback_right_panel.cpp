#include "playback_right_panel.h"
#include "playback_picture_view.h"
#include <QVBoxLayout>

PlaybackRightPanel::PlaybackRightPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelBackgroud"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicView = new PlaybackPictureView(this);
    m_pPicView->hide();
    layout->addWidget(m_pPicView);
    layout->addStretch();
}

void PlaybackRightPanel::SetPlaybackType(int type)
{
    m_nPlaybackType = type;
    m_pPicView->setVisible(type == 2001);
}
