#pragma once
// Picture viewer that takes the grid's place for local pictures.
#include <QWidget>

class CShowPictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CShowPictureWidget(QWidget* parent = nullptr);

    void ClearPictures();

signals:
    void mouse_move();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
