#pragma once
// Checkable tab button of the sub-tab bar; a press of any mouse button reports its index.
#include <QPushButton>
#include <QPushButton>
#include <QString>
#include <QWidget>

class CSubTabButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CSubTabButton(QWidget* parent = nullptr);

    void SetText(const QString& text);

    int index = 0; // position in the bar, rewritten by the widget

signals:
    void clicked(int nIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
