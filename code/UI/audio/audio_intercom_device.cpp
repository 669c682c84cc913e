/*
 * Drop target for the intercom page. Only drag data from a tree node whose node type marks an
 * audio channel is accepted. A drop emits play_audio with the node's id, which the intercom view
 * then starts as two-way audio.
 */
#include "audio_intercom_device.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

constexpr int kTreeNodeDrag = 1002;

// An audio channel node of a device tree (a recorder's or a camera's audio).
bool isAudioNode(const QMimeData* data)
{
    // Null data, or data without the tree-node drag type, is refused before the node type is read.
    if (!data || data->property("type").toInt() != kTreeNodeDrag)
        return false;
    const int nodeType = data->property("lNodeType").toInt();
    return nodeType == 1024 || nodeType == 2048;
}

} // namespace

IntercomDevice::IntercomDevice(QWidget* parent) : QWidget(parent)
{
    resize(441, 320);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_videoFrame = new QFrame(this);
    m_videoFrame->setObjectName(QStringLiteral("VideoFrame"));
    m_videoFrame->setFrameShape(QFrame::StyledPanel);
    m_videoFrame->setFrameShadow(QFrame::Raised);
    m_verticalLayout->addWidget(m_videoFrame);
    // The picture comes from the style sheet by the label's object name.
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("IntercomDevice"));
    auto* box = new QHBoxLayout;
    box->setAlignment(Qt::AlignCenter);
    box->addWidget(m_label);
    m_videoFrame->setLayout(box);
    setAcceptDrops(true);
}

void IntercomDevice::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    if (isAudioNode(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void IntercomDevice::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!isAudioNode(data))
        return;
    // The drop is checked again on its own, since only accepted enter events make this reachable;
    // the node's id property becomes the channel id.
    emit play_audio(static_cast<CHN_ID>(data->property("id").toLongLong()));
}
