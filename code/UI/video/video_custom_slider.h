#pragma once
// Progress slider laid over a pane during single-record playback; a release reports its
// position in per mille of the slider's width.
#include <QSlider>
#include <QMouseEvent>
#include <QShowEvent>

class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    using QSlider::QSlider;

signals:
    void moveToPos(int perMille);
    void setCtrlPanel();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
