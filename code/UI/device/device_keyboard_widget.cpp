#include "device_keyboard_widget.h"
#include <QLabel>
#include <QVBoxLayout>

KeyboardWidget::KeyboardWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KeyboardWidget"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Network Keyboard"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
