#include "device_cloud.h"
#include <QLabel>
#include <QVBoxLayout>

DevCloud::DevCloud(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DevCloud"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Cloud Device"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void DevCloud::RefreshPage()
{
}
