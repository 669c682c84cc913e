#pragma once
// The start-up splash window; its picture comes from the style sheet ("LoadingPic").
#include <QDialog>

class QFrame;
class QLabel;

class SplashScreen : public QDialog
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
};
