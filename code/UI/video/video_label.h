#pragma once
// The message label of a pane: reports mouse moves with whole-pixel positions.
#include <QLabel>
#include <QPoint>
#include <QMouseEvent>

class VideoLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void mouseMoveSig(QPoint pos);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
