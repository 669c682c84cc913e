#pragma once
// Title bar of plain frameless windows: alarm icon, title, maximise/restore and close buttons;
// dragging it moves the parent, a double-click asks for maximising.
#include <QPoint>
#include <QWidget>
#include <QString>
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

class WidgetTitle : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetTitle(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString GetTitle() const;
    QPushButton* GetMaxButton() const;
    void HideMaxButton();
    void SetMovable(bool movable);
    void ShowAlarmIcon(bool show);

signals:
    void maxWdtSig();
    void closeWdtSig();

private slots:
    void on_videoMaxBtn_clicked();
    void on_closeBtn_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_bPressed = false;
    QPoint m_lastPos;
    QMovie* m_pMovie = nullptr;
    bool m_bMovable = true;
    QLabel* m_pAlarm = nullptr;
    QLabel* m_pTitle = nullptr;
    QPushButton* m_pMaxBtn = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
};
