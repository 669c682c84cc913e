/*
 * Builds the splash dialog by hand: a zero-margin layout holding one frame, with a label placed at
 * fixed coordinates inside it. The label's final object name, "LoadingPic", is the one style sheet
 * rules can match. The window is then made a frameless tool window.
 */
#include "shell_splash.h"
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget* parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SplashScreen"));
    resize(500, 200);
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Plain);
    m_frame->setLineWidth(0);
    layout->addWidget(m_frame);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("label"));
    // Fixed geometry rather than layout management: the label keeps this place inside the 500×200
    // window.
    m_label->setGeometry(210, 60, 281, 61);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    // Frameless tool window; the window manager keeps managing it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_label->setObjectName(QStringLiteral("LoadingPic"));
}

SplashScreen::~SplashScreen() = default;
