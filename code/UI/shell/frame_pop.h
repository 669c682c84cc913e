/*
 * A dialog that also observes integer state through IObserver<int>::Update. It holds the alarm
 * list and the message list it shows, plus a shown flag and the alarm-sound flag, which IsPopShown
 * and IsSoundOn read back. The form's widgets sit in the Form struct behind ui. Its public slots
 * and signals tie it to the rest of the main window.
 */
#pragma once
// Alarm pop-up of the main window, above its status bar: the latest alarms or the history of
// pop-up messages, with the alarm-sound switch and the "Display Link Video" check.
#include "CServiceManager.h"
#include <QDialog>
#include <atomic>

class CustomCheck;
class PopAlarmList;
class PopInfoList;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class FramePop : public QDialog, public IObserver<int>
{
    Q_OBJECT
public:
    explicit FramePop(QWidget* parent = nullptr);
    ~FramePop() override;

    // Public and written directly; there is no setter for it.
    bool m_bShowLinkView = false;

    struct Form
    {
        QVBoxLayout* verticalLayout = nullptr;
        QFrame* frame = nullptr;
        QVBoxLayout* verticalLayout_2 = nullptr;
        QFrame* FramePopTitle = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        QLabel* label = nullptr;
        QPushButton* btnAlarmSound = nullptr;
        CustomCheck* checkLinkView = nullptr;
        QPushButton* pushButton = nullptr;
        QStackedWidget* stackedWidget = nullptr;
    };
    // Widget pointers of the form; each stays null until the form is built.
    Form* ui = nullptr;

    // Window flags of the pop-up.
    static Qt::WindowFlags PopFlags();

    void ShowWin(int nType);
    void SetMainFrame(QWidget* mainFrame);
    void ClearAlarmList();
    bool IsPopShown() const { return m_bPopShown; }
    bool IsSoundOn() const { return m_bSoundOn; }
    PopAlarmList* AlarmList() const { return m_alarmList; }
    PopInfoList* InfoList() const { return m_infoList; }

    void Update(int* state) override;

public slots:
    void showAlarmWin_slot();
    void showInfoWin_slot();
    void OnShowHistoryMsg();
    void HiddenAlarmForm();
    void showAlarmRecord();
    void UpdateAlarmSound();

signals:
    void show_alarm_record();
    void alarmSound_changed();
    void showViewSig(bool);

private slots:
    void on_pushButton_clicked();
    void on_btnAlarmSound_clicked();
    void showLinkView(bool bShow);

private:
    void PutAway(bool keepShown);

    PopAlarmList* m_alarmList = nullptr;
    PopInfoList* m_infoList = nullptr;
    // Atomic, so IsSoundOn may read it from another thread without a data race.
    std::atomic<bool> m_bSoundOn{false};
    bool m_bPopShown = false;
};
