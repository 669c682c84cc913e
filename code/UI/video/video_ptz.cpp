#include "video_ptz.h"
#include <QResizeEvent>

VideoPtz::VideoPtz(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPtz"));
    resize(230, 300);
}

VideoPtz::~VideoPtz() = default;

void VideoPtz::SetChannel(const QString& title, CHN_ID chn, int paneIndex, WId window)
{
    m_strTitle = title;
    m_chn = chn;
    m_nPaneIndex = paneIndex;
    m_window = window;
    setWindowTitle(title);
}

void VideoPtz::on_btnClose_clicked()
{
    m_bOpened = false;
    hide();
    emit ptzClosed();
}

void VideoPtz::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_bOpened)
        emit sizeChanged();
}
