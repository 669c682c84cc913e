#pragma once
// Device picture of the intercom page's video area (two-way audio with a recorder's audio);
// an audio channel node dropped on it asks for a two-way audio with that channel.
#include <QWidget>
#include "svc_types.h"

class QFrame;
class QLabel;
class QVBoxLayout;

class IntercomDevice : public QWidget
{
    Q_OBJECT
public:
    explicit IntercomDevice(QWidget* parent = nullptr);
    QFrame* VideoFrame() const { return m_videoFrame; }

signals:
    void play_audio(CHN_ID lChnId);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QVBoxLayout* m_verticalLayout = nullptr;
    QFrame* m_videoFrame = nullptr;
    QLabel* m_label = nullptr;
};
