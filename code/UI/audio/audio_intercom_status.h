#pragma once
// One-line status strip of the intercom page: the channel's name and the talk state.
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class IntercomStatus : public QWidget
{
    Q_OBJECT
public:
    explicit IntercomStatus(QWidget* parent = nullptr);

    QLabel* lblName = nullptr;
    QLabel* lblStatus = nullptr;

private:
    QVBoxLayout* m_verticalLayout = nullptr;
    QFrame* m_frame = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
};
