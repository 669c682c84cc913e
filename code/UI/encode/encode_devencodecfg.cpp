#include "encode_devencodecfg.h"
#include "CServiceManager.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDevEncodeCfg::CDevEncodeCfg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("CDevEncodeCfg"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 40, 22, 22);
    m_info = new QLabel(this);
    m_info->setTextFormat(Qt::PlainText);
    m_info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(m_info, 1);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnCancel"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void CDevEncodeCfg::LoadDevice(const CDeviceBean& device)
{
    m_device = device;
    setWindowTitle(QString::fromStdString(device.name));
    std::list<CChannelBean> channels;
    CServiceManager::GetInstance()->DevGetChannelList(device.deviceId, CHANNEL_TYPE_VIDEO, 0, channels);
    QStringList lines;
    for (const CChannelBean& c : channels)
        lines << tr("%1: %2 stream(s)").arg(QString::fromStdString(c.name)).arg(c.streamCount);
    m_info->setText(lines.join(QLatin1Char('\n')));
}
