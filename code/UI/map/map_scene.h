#pragma once
// Scene of the map view (also the face module's picture viewer): drags are left to the view.
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>

class MapScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MapScene(QObject* parent = nullptr);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
};
