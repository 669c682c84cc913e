/*
 * Builds a small frame of three plain-text labels, the axis text on top and two count lines below,
 * which the owner fills through the setters. The frame lets mouse events through to the widget
 * beneath it.
 */
#include "infornote.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CInfornote::CInfornote(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("CInfornote");
    resize(94, 52);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(3, 3, 3, 3);
    const auto line = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    m_pAxis = line("lab_AxiX");
    m_pEntered = line("lab_enterdnum");
    m_pLeft = line("lab_leftnum");
    layout->addWidget(m_pAxis);
    auto* row1 = new QHBoxLayout();
    row1->setObjectName("horizontalLayout");
    row1->setSpacing(6);
    row1->addWidget(m_pEntered);
    layout->addLayout(row1);
    auto* row2 = new QHBoxLayout();
    row2->setObjectName("horizontalLayout_2");
    row2->setSpacing(6);
    row2->addWidget(m_pLeft);
    layout->addLayout(row2);

    // Renamed after building, so the three labels end up sharing one object name.
    setObjectName("InfoBody");
    m_pAxis->setObjectName("Infolabel");
    m_pEntered->setObjectName("Infolabel");
    m_pLeft->setObjectName("Infolabel");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CInfornote::SetAxisText(const QString& text)
{
    m_pAxis->setText(text);
}

void CInfornote::SetEnteredNum(const QString& text)
{
    m_pEntered->setText(text);
    // Setting a count shows its line again, even after SetNumVisible(false).
    m_pEntered->show();
}

void CInfornote::SetLeftNum(const QString& text)
{
    m_pLeft->setText(text);
    m_pLeft->show();
}

// Hides or shows both count lines together; the axis line always stays.
void CInfornote::SetNumVisible(bool visible)
{
    m_pEntered->setVisible(visible);
    m_pLeft->setVisible(visible);
}
