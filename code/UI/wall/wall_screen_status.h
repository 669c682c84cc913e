#pragma once
// Title strip of a wall window: coordinates label, edit, lock and close buttons.
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class WallScreenStatus : public QWidget
{
    Q_OBJECT
public:
    explicit WallScreenStatus(QWidget* parent = nullptr);

    QLabel* labelArea = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnLock = nullptr;
    QPushButton* btnClose = nullptr;

private:
    QFrame* m_frame = nullptr;
};
