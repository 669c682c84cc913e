#pragma once
// Page area of a window: a stack of pages.
#include <QFrame>

class QStackedLayout;

class FrameCentral : public QFrame
{
    Q_OBJECT
public:
    explicit FrameCentral(QWidget* parent = nullptr);
    QStackedLayout* PageStack() const { return m_stack; }

signals:
    void exit_signal();

private:
    QStackedLayout* m_stack = nullptr;
};
