#include "face_picfullscreen.h"
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QVBoxLayout>

FacePicFullScreen::FacePicFullScreen(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FacePicFullScreen"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pScene = new QGraphicsScene(this);
    m_pView = new QGraphicsView(m_pScene, this);
    m_pView->setObjectName(QStringLiteral("FacePicView"));
    m_pView->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pView);
}

FacePicFullScreen::~FacePicFullScreen() = default;

void FacePicFullScreen::SetPixmap(const QPixmap& pixmap)
{
    m_pScene->clear();
    m_pScene->addPixmap(pixmap);
    m_pScene->setSceneRect(QRectF(pixmap.rect()));
}

void FacePicFullScreen::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
