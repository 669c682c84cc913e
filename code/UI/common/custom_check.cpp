/*
 * Builds a check box from a fixed 16 by 16 QCheckBox followed by a plain-text QLabel, with 3
 * pixels between them and no margins. The box's clicked and toggled signals are re-emitted as this
 * widget's own.
 */
#include "custom_check.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

CustomCheck::CustomCheck(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CustomCheck");
    resize(40, 31);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName("horizontalLayout");
    layout->setSpacing(3);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pCheckBox = new QCheckBox(this);
    m_pCheckBox->setObjectName("checkBox");
    m_pCheckBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pCheckBox->setMinimumSize(16, 16);
    m_pCheckBox->setMaximumSize(16, 16);
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName("label");
    m_pLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Plain text, so label text is never read as rich-text markup.
    m_pLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_pCheckBox);
    layout->addWidget(m_pLabel);

    // Only clicks on the box itself reach these signals; nothing here connects the label to the
    // box.
    connect(m_pCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        emit clicked();
        emit clicked(on);
    });
    connect(m_pCheckBox, &QCheckBox::toggled, this, &CustomCheck::toggled);
}

void CustomCheck::setChecked(bool on)
{
    m_pCheckBox->setChecked(on);
}

bool CustomCheck::isChecked() const
{
    return m_pCheckBox->isChecked();
}

void CustomCheck::setText(const QString& text)
{
    m_pLabel->setText(text);
}
