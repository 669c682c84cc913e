#pragma once
// Alarm-linked live view window.
#include <QWidget>

class AlarmViewWidget : public QWidget
{
    Q_OBJECT
public:
    AlarmViewWidget(int screen, QWidget* parent = nullptr);
    void ResetView();
    bool ShowLinkVideo() const { return m_showLinkVideo; }
    void SetShowLinkVideo(bool show) { m_showLinkVideo = show; }
    bool IsFullScreen() const { return m_fullScreen; }

signals:
    void show_alarm_view();
    void show_alarm_record();
    void locate_chn_on_map(int chn);

private:
    int m_screen = 5;
    bool m_showLinkVideo = true;
    bool m_fullScreen = false;
};
