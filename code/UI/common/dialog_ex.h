/*
 * Declares the frameless dialog base. The title bar pointer is protected for subclasses, and the
 * state for maximising, restoring and edge-resizing is private.
 */
#pragma once
// Base of the client's dialogs: frameless tool window with its own title bar,
// moved by the title bar, resized by its edges, maximised and restored.
#include <QDialog>
#include <QRect>
#include <QDialog>
#include <QString>
#include <QWidget>

class DialogTitle;

class DialogEx : public QDialog
{
    Q_OBJECT
public:
    explicit DialogEx(QWidget* parent = nullptr);
    ~DialogEx() override;

    void SetTitle(const QString& title);
    void SetResizable(bool resizable);

public slots:
    void OnMaxWindow();
    // Virtual so subclasses can replace close handling; the base restores if maximised and then
    // rejects.
    virtual void OnCloseWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Created and deleted by DialogEx; subclasses may use it but do not own it.
    DialogTitle* m_titleBar = nullptr;

private:
    // The edge or corner the pointer is over, chosen on hover and read while dragging.
    enum Region
    {
        RegionNone,
        RegionTop,
        RegionBottom,
        RegionLeft,
        RegionRight,
        RegionTopLeft,
        RegionBottomLeft,
        RegionTopRight,
        RegionBottomRight
    };
    QPoint GlobalTopLeft() const;
    void FindRegion(const QPoint& globalPos);
    void ResizeTo(const QPoint& globalPos);

    bool m_maximized = false;
    // Geometry before the last maximise, applied on restore.
    QRect m_normalGeometry;
    // True by default; showEvent can clear it.
    bool m_resizable = true;
    Region m_region = RegionNone;
    // Left button held on the dialog, which switches mouse moves from choosing a region to
    // resizing.
    bool m_pressed = false;
};
