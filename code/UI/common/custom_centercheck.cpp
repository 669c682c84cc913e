/*
 * Puts one QCheckBox in a zero-margin horizontal layout that centres it, so a table cell can show
 * a box in its middle. State setters and getters, size settings, size hints and signals are passed
 * straight through to the inner box. Each click on the box is re-emitted as both the plain and the
 * bool overload of clicked.
 */
#include "custom_centercheck.h"
#include <QCheckBox>
#include <QHBoxLayout>

CustomCenterCheck::CustomCenterCheck(QWidget* parent)
    : QWidget(parent)
{
    // The layout is created without a parent; setLayout at the end of the constructor installs it
    // on this widget.
    m_pLayout = new QHBoxLayout();
    m_pBox = new QCheckBox(this);
    m_pBox->setMinimumSize(20, 20);
    connect(m_pBox, &QCheckBox::clicked, this, [this](bool on) {
        emit clicked();
        emit clicked(on);
    });
    connect(m_pBox, &QCheckBox::toggled, this, &CustomCenterCheck::toggled);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pBox, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    setLayout(m_pLayout);
}

void CustomCenterCheck::setChecked(bool on) { m_pBox->setChecked(on); }
bool CustomCenterCheck::isChecked() const { return m_pBox->isChecked(); }
void CustomCenterCheck::setMinimumSize(int width, int height) { m_pBox->setMinimumSize(width, height); }
void CustomCenterCheck::setMaximumSize(int width, int height) { m_pBox->setMaximumSize(width, height); }
void CustomCenterCheck::setTristate(bool on) { m_pBox->setTristate(on); }
bool CustomCenterCheck::isTristate() const { return m_pBox->isTristate(); }
Qt::CheckState CustomCenterCheck::checkState() const { return m_pBox->checkState(); }
void CustomCenterCheck::setCheckState(Qt::CheckState state) { m_pBox->setCheckState(state); }
// Returns the inner box's hints; the layout margins are zero, so nothing is added for them.
QSize CustomCenterCheck::sizeHint() const { return m_pBox->sizeHint(); }
QSize CustomCenterCheck::minimumSizeHint() const { return m_pBox->minimumSizeHint(); }
