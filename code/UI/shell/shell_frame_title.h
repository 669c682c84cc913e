/*
 * Declares the main window's title-bar widget, which reports window and session requests outward
 * only through its signals: maximise, minimise, home buttons, switch user, lock, exit and switch
 * device. The system menu's module entries are kept in a 16-slot table indexed by module id and
 * exposed through ModuleAction. The module tab bar is reached through GetTabWidget. Mouse press,
 * move, release and double-click are handled on the bar itself.
 */
#pragma once
// Title bar of the main window: system menu, application name, user, lock, manual,
// service and window buttons, with the module tab bar under them.
#include <QWidget>
#include <string>

class CCustomTabWidget;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

class FrameTitle : public QWidget
{
    Q_OBJECT
public:
    explicit FrameTitle(QWidget* parent);
    ~FrameTitle() override;

    void InitMenu();
    void SetMaxState(bool maximized);
    CCustomTabWidget* GetTabWidget() const { return m_tabs; }
    bool IsMaximized() const { return m_maximised; }
    // Gives nullptr for ids outside 0 to 15 and for slots never set, since the table starts
    // zero-initialised.
    QAction* ModuleAction(int id) const { return (id >= 0 && id < 16) ? m_moduleActions[id] : nullptr; }
    // Interval before a Lock chosen in the menu is passed on.
    void SetLockDelayMs(int ms) { m_lockDelayMs = ms; }

signals:
    void showMax(bool max);
    void showMin();
    void homeBtn_clicked(int btn);
    void switch_user();
    void lock_user();
    void exit_signal();
    void switch_device();

public slots:
    void userManual_slots();
    void custService_slots();
    void aboutDlg_slots();
    void OnSetMaxMized(bool bMax);
    void on_lockBtn_clicked();
    void OnSwitchUserSlot();
    void OnLockUIAction();
    void OnActionClick();
    void OnSwitchDeviceAction();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    CCustomTabWidget* m_tabs = nullptr;
    QPoint m_origin;
    bool m_pressed = false;
    bool m_maximised = false;
    std::string m_language;
    int m_userManual = 1;
    // 100 ms unless SetLockDelayMs is called.
    int m_lockDelayMs = 100;
    QAction* m_moduleActions[16] = {};
    QAction* m_actLock = nullptr;
    QAction* m_actSwitchUser = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actManual = nullptr;
    QAction* m_actAbout = nullptr;
    QAction* m_actSwitchDevice = nullptr;
    QFrame* m_frame = nullptr;
    QPushButton* m_menuBtn = nullptr;
    QLabel* m_appName = nullptr;
    QPushButton* m_userBtn = nullptr;
    QPushButton* m_lockBtn = nullptr;
    QPushButton* m_manualBtn = nullptr;
    QPushButton* m_serviceBtn = nullptr;
    QPushButton* m_minBtn = nullptr;
    QPushButton* m_maxBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
