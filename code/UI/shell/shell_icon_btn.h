#pragma once
// Small module button of the home page's Basic frame: the module's icon over its name.
#include "shell_module_btn.h"

class IconBtn : public QPushButton
{
    Q_OBJECT
public:
    IconBtn(PAGE_BTN_E id, QWidget* parent);
    ~IconBtn() override;

    PAGE_BTN_E GetId() const { return m_id; }
    int PaintState() const { return m_state; }
    QColor StateColour(int state) const { return m_colours[qBound(0, state, 2)]; }

signals:
    void drag_start(PAGE_BTN_E enTabId);

private slots:
    void OnDragStart(PAGE_BTN_E enBtnId);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    PAGE_BTN_E m_id;
    QFrame* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QString m_style;
    QColor m_colours[3];
    int m_state = 0;
    QPoint m_pressPos;
};
