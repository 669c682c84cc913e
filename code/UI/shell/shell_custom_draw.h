#pragma once
// Contact card of the customer-service dialog: a box with a picture on its top edge.
#include <QWidget>

class CustomDraw : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDraw(QWidget* parent);
    // 1 QQ, 2 WeChat, 3 hot line, 4 technical support, other values no picture.
    void SetType(int type);
    int Type() const { return m_type; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_type = 0;
};
