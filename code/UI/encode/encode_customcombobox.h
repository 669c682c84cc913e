#pragma once
// Combo box that reports a mouse press before opening and ignores the wheel.
#include <QComboBox>
#include <QMouseEvent>
#include <QWheelEvent>

class CustomComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CustomComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        emit pressed();
        QComboBox::mousePressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};
