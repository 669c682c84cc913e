#pragma once
// Page area of a window that shows module pages: a stack of pages.
#include <QWidget>

class QStackedLayout;

class FrameCentral : public QWidget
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
