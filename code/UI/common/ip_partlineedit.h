#pragma once
// One number field (0-255) of the IPv4 editor; dot moves on, Backspace in an empty field moves back.
#include <QLineEdit>
#include <QLineEdit>
#include <QWidget>

class IpPartLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit IpPartLineEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
