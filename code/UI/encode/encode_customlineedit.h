#pragma once
// Line edit that reports a mouse press before handling it.
#include <QLineEdit>

class CustomLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CustomLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        emit pressed();
        QLineEdit::mousePressEvent(event);
    }
};
