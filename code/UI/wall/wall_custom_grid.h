#pragma once
// Outline of the area preview: a 1-pixel white border, nothing inside.
#include <QFrame>

class WallCustomGrid : public QFrame
{
    Q_OBJECT
public:
    explicit WallCustomGrid(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_outline;
};
