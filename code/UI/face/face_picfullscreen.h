#pragma once
// A picture at its own size in a window of its own (normally full screen), modal to its
// parent window; Escape hides it.
#include <QPixmap>
#include <QWidget>

class FacePicView;

class FacePicFullScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FacePicFullScreen(QWidget* parent = nullptr);
    ~FacePicFullScreen() override;

    // Replaces the picture; does not show the window.
    void SetPixmap(const QPixmap& pixmap);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    FacePicView* scenePic = nullptr;
};
