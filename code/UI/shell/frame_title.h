#pragma once
// Title bar of the main window: application name, user, lock, window buttons and the module tab bar.
#include <QFrame>

class CCustomTabWidget;
class QLabel;
class QPushButton;

class FrameTitle : public QFrame
{
    Q_OBJECT
public:
    explicit FrameTitle(QWidget* parent = nullptr);
    void SetMaxState(bool maxed);
    void InitMenu() {}
    CCustomTabWidget* GetTabWidget() const { return m_tabs; }
    void SetAppName(const QString& name);

signals:
    void showMax(bool max);
    void showMin();
    void switch_user();
    void switch_device();
    void lock_user();
    void homeBtn_clicked(int btn);
    void exit_signal();

private:
    QLabel* lblAppName = nullptr;
    QPushButton* changeBtn = nullptr;
    QPushButton* lockBtn = nullptr;
    QPushButton* minBtn = nullptr;
    QPushButton* maxBtn = nullptr;
    QPushButton* closeBtn = nullptr;
    CCustomTabWidget* m_tabs = nullptr;
};
