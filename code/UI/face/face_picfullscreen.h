#pragma once
// A picture over the whole screen, modal to its parent window; Escape hides it.
#include <QPixmap>
#include <QWidget>

class QGraphicsScene;
class QGraphicsView;

class FacePicFullScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FacePicFullScreen(QWidget* parent = nullptr);
    ~FacePicFullScreen() override;

    void SetPixmap(const QPixmap& pixmap);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QGraphicsView* m_pView = nullptr;
    QGraphicsScene* m_pScene = nullptr;
};
