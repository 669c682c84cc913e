#pragma once
// The reduced map picture with the rectangle of the part the map view shows; dragging the
// rectangle asks the view to scroll.
#include <QPoint>
#include <QWidget>
#include <QPainter>

class MapPrevWdt : public QWidget
{
    Q_OBJECT
public:
    explicit MapPrevWdt(QWidget* parent = nullptr);

    void DrawRect(double x, double y, double w, double h);

    double m_x = 0;
    double m_y = 0;
    double m_w = 0;
    double m_h = 0;
    QPoint m_lastPoint;
    double m_picWidth = 0;
    double m_picHeight = 0;

public slots:
    void drawRectSlot(double x, double y, double w, double h);

signals:
    void moveMapSig(double x, double y, double w, double h);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPainter* m_painter = nullptr;   // valid while painting
};
