#pragma once
// Common behaviour of the home page's module buttons: hover and press colours, rounded
// background, and dragging the module to another place.
#include "shell_page_btn.h"
#include <QColor>
#include <QPoint>
#include <QPushButton>

class QFrame;

class ModuleTile : public QPushButton
{
    Q_OBJECT
public:
    ModuleTile(PAGE_BTN_E id, int roundness, QWidget* parent);
    ~ModuleTile() override;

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

    PAGE_BTN_E m_id;
    QFrame* m_icon = nullptr;
    QString m_style;
    QColor m_colours[3];   // normal, hover, pressed

private:
    int m_roundness;
    int m_state = 0;
    QPoint m_pressPos;
};
