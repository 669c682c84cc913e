#pragma once
// See-through frame over the wall drawing showing where a typed rectangle lies.
#include <QRect>
#include <QWidget>

class WallCustomGrid;

class WallCustomScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WallCustomScreen(QWidget* parent = nullptr);
    void ShowOnTop();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WallCustomGrid* m_pFrame = nullptr;
    QRect m_lastGeometry = QRect(0, 0, -1, -1);
};
