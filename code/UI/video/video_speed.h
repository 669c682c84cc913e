#pragma once
// Pop-up with a vertical slider choosing a pane's fast-forward speed (1x to 16x).
#include <QWidget>

class QFrame;
class QLabel;
class QSlider;

class Ui_VideoSpeed
{
public:
    QFrame* frame = nullptr;
    QSlider* verticalSlider = nullptr;
    QLabel* labelSpeed = nullptr;
    void setupUi(QWidget* w);
};

class VideoSpeed : public QWidget
{
    Q_OBJECT
public:
    explicit VideoSpeed(QWidget* parent = nullptr);
    ~VideoSpeed() override;

    void SetSpeedIndex(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Ui_VideoSpeed* ui = nullptr;

signals:
    void setPlaySpeed(int speed);

public slots:
    void on_verticalSlider_valueChanged(int value);
};
