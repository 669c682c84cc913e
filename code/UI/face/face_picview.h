#pragma once
// Graphics view of the full-screen picture window, over a scene of its own.
#include <QGraphicsView>

class MapScene;

class FacePicView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit FacePicView(QWidget* parent = nullptr);
    ~FacePicView() override;

    MapScene* Scene() const { return m_pScene; }

private:
    MapScene* m_pScene = nullptr;
};
