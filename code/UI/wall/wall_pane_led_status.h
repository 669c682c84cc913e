#pragma once
// Title strip of an LED strip item: area label, disable, edit and close buttons.
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class WallPaneLedStatus : public QWidget
{
    Q_OBJECT
public:
    explicit WallPaneLedStatus(QWidget* parent = nullptr);

    QLabel* labelArea = nullptr;
    QPushButton* btnDisable = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnClose = nullptr;

private:
    QFrame* m_frame = nullptr;
};
