/*
 * Builds a zero-margin window around a single FacePicView and swaps the picture in its scene.
 * Adding Qt::Window makes the widget a separate window even though it has a parent, and the
 * modality blocks its parent's window. Releasing Escape hides it.
 */
#include "face_picfullscreen.h"
#include "face_picview.h"
#include "map_scene.h"
#include <QGraphicsPixmapItem>
#include <QKeyEvent>
#include <QVBoxLayout>

FacePicFullScreen::FacePicFullScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FacePicFullScreen"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    scenePic = new FacePicView(this);
    scenePic->setObjectName(QStringLiteral("scenePic"));
    scenePic->setFrameShape(QFrame::StyledPanel);
    scenePic->setFrameShadow(QFrame::Raised);
    layout->addWidget(scenePic);
    // Adding Qt::Window to the existing flags turns the child into a top-level window while
    // keeping its parent.
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::WindowModal);
}

FacePicFullScreen::~FacePicFullScreen() = default;

void FacePicFullScreen::SetPixmap(const QPixmap& pixmap)
{
    MapScene* scene = scenePic->Scene();
    // Clearing the scene first leaves only the new picture. Resetting the scene rect to the
    // pixmap's bounds stops earlier, larger pictures from widening the area the view can scroll.
    scene->clear();
    scene->addPixmap(pixmap);
    scene->setSceneRect(QRectF(pixmap.rect()));
}

void FacePicFullScreen::keyReleaseEvent(QKeyEvent* event)
{
    // Other keys are not passed on to QWidget.
    if (event->key() == Qt::Key_Escape)
        hide();
}
