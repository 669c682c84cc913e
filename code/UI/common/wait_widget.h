#pragma once
// Translucent busy overlay with a turning animation over a followed widget.
#include <QPointer>
#include <QWidget>
#include <QWidget>

class QLabel;
class QMovie;

class WaitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaitWidget(bool small = false);
    ~WaitWidget() override;

    // Becomes a child of widget and follows its close and resize events; stays hidden.
    void SetParentWidget(QWidget* widget);

protected:
    WaitWidget(bool small, const QString& moviePath);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void PlaceAnimation();

    QMovie* m_movie = nullptr;
    QLabel* m_label = nullptr;
    QPointer<QWidget> m_followed;
    bool m_small = false;
};
