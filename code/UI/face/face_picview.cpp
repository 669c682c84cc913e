/*
 * Gives the view a scene of its own, created without a parent and deleted by the destructor once
 * the view no longer shows it.
 */
#include "face_picview.h"
#include "map_scene.h"

FacePicView::FacePicView(QWidget* parent) : QGraphicsView(parent)
{
    m_pScene = new MapScene(nullptr);
    setScene(m_pScene);
}

FacePicView::~FacePicView()
{
    setScene(nullptr);
    delete m_pScene;
}
