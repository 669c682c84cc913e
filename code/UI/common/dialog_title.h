#pragma once
// 30-pixel title bar of DialogEx: title, maximise/restore and close buttons; drags its window.
#include <QPoint>
#include <QWidget>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class DialogTitle : public QWidget
{
    Q_OBJECT
public:
    explicit DialogTitle(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString GetTitle() const;
    QPushButton* GetMaxButton() const { return m_maxBtn; }
    void SetMaxButtonVisible(bool visible);
    void SetMaxButtonChecked(bool checked);

    // Written by the owning dialog; while true the bar does not move the window.
    void SetMaximized(bool maximized) { m_maximized = maximized; }
    bool IsMaximized() const { return m_maximized; }

signals:
    void maxWdtSig();
    void closeWdtSig();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_videoMaxBtn_clicked();
    void on_closeBtn_clicked();

private:
    bool InButtonArea(int x) const { return x + 70 >= width(); }

    QLabel* m_label = nullptr;
    QPushButton* m_maxBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    bool m_maximized = false;
    bool m_pressed = false;
    QPoint m_lastPos;
};
