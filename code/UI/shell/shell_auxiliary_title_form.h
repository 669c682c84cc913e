/*
 * Declares the auxiliary window's title bar. It exposes its tab widget and maximise button and
 * emits showMax and closeWnd for the owning window to act on.
 */
#pragma once
// Title bar of an auxiliary monitor window: its module tab bar, maximise and close buttons.
#include <QWidget>

class CCustomTabWidget;
class QPushButton;

class AuxiliaryTitleForm : public QWidget
{
    Q_OBJECT
public:
    explicit AuxiliaryTitleForm(QWidget* parent);

    CCustomTabWidget* GetTabWidget() const { return m_tabs; }
    void SetMaximized(bool maximized) { m_maximised = maximized; }
    QPushButton* GetMaxButton() const { return m_maxBtn; }

signals:
    void showMax(bool max);
    void closeWnd();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    CCustomTabWidget* m_tabs = nullptr;
    QPushButton* m_maxBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QPoint m_origin;
    bool m_pressed = false;
    // Mirrors the owner's state: it blocks dragging and picks the direction of the double-click
    // request.
    bool m_maximised = false;
};
