/*
 * Declares the PTZ panel widget VideoPtz and Ui_VideoPtz, a plain holder for the pointers to the
 * panel's child widgets. VideoPtz receives CEventBean notifications through IObserver::Update. It
 * keeps the channel, pane index and native window handle that its accessors return. Its slots
 * follow the on_<object>_<signal> naming that QMetaObject::connectSlotsByName matches against
 * object names. Patrol state lives in a list of cruise beans, the selected and running cruise ids,
 * a recorded track cruise, and a guarded pointer to the open LivePatrolRoute.
 */
#pragma once
// PTZ panel of a pane grid: steers the channel of the pane it serves with a direction pad,
// zoom and focus, speed, switches and optical 3-D positioning, and runs its presets, patrol
// routes and recorded patrol.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <atomic>
#include <list>
#include "CServiceManager.h"
#include "IObserver.h"
#include "live_patrol_route.h"

class QLabel;
class QPushButton;
class QSlider;

class PresetComboBoxInPtz;
class PatrolComboBoxInPtz;

// Every pointer starts as nullptr, so any code that touches a widget before setupUi(form) has
// filled the pointer sees null.
class Ui_VideoPtz
{
public:
    QWidget* widgetHead = nullptr;
    QLabel* Name = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* ptzwidget = nullptr;
    QPushButton* btnNW = nullptr;
    QPushButton* btnN = nullptr;
    QPushButton* btnNE = nullptr;
    QPushButton* btnW = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnE = nullptr;
    QPushButton* btnSW = nullptr;
    QPushButton* btnS = nullptr;
    QPushButton* btnSE = nullptr;
    QWidget* widget = nullptr;
    QPushButton* btnFocusPlus = nullptr;
    QPushButton* btnFocus = nullptr;
    QPushButton* btnFocusSub = nullptr;
    QPushButton* btnZoomPlus = nullptr;
    QPushButton* btnZoom = nullptr;
    QPushButton* btnZoomSub = nullptr;
    QPushButton* btn3D = nullptr;
    QPushButton* btn3DOff = nullptr;
    QPushButton* btnPreset = nullptr;
    QPushButton* btnPresetOff = nullptr;
    QPushButton* btnPatrol = nullptr;
    QPushButton* btnPatrolOff = nullptr;
    PresetComboBoxInPtz* cbxPreset = nullptr;
    QPushButton* btnGotoPreset = nullptr;
    QPushButton* btnAddPreset = nullptr;
    QPushButton* btnDelPreset = nullptr;
    PatrolComboBoxInPtz* cbxPatrol = nullptr;
    QPushButton* btnStartPatrol = nullptr;
    QPushButton* stopBtn = nullptr;
    QPushButton* btnRec = nullptr;
    QPushButton* stopRecordBtn = nullptr;
    QPushButton* btnAddPatrol = nullptr;
    QPushButton* btnPatrolEdit = nullptr;
    QPushButton* btnDelPatrol = nullptr;
    QPushButton* btnPlan = nullptr;
    QPushButton* btnWatch = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* widget_show = nullptr;
    QPushButton* btnShowPtz = nullptr;
    QWidget* ptzwidget_2 = nullptr;
    QLabel* label = nullptr;
    QPushButton* btnSpeedDe = nullptr;
    QSlider* sldSpeed = nullptr;
    QPushButton* btnSpeedIn = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* btnLightOff_2 = nullptr;
    QPushButton* btnLightOn_2 = nullptr;
    QPushButton* btnWiperOff_2 = nullptr;
    QPushButton* btnWiperOn_2 = nullptr;
    QPushButton* btnIROff_2 = nullptr;
    QPushButton* btnIROn_2 = nullptr;
    QPushButton* btnHeatOff_2 = nullptr;
    QPushButton* btnHeatOn_2 = nullptr;
    QPushButton* btnSnowOff_2 = nullptr;
    QPushButton* btnSnowOn_2 = nullptr;
    QLabel* label_4 = nullptr;
    QWidget* widget_hide = nullptr;
    QPushButton* btnHidePtz = nullptr;
    void setupUi(QWidget* form);
};

// QWidget is listed first among the bases because moc requires the QObject-derived base to come
// first when Q_OBJECT is used with multiple inheritance.
class VideoPtz : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit VideoPtz(QWidget* parent = nullptr);
    ~VideoPtz() override;

    // Binds the panel to the channel shown in one pane and refreshes it, or hides it when the
    // channel cannot be steered.
    void SetChannel(const QString& title, CHN_ID chn, int paneIndex, WId window);

    CHN_ID Channel() const { return m_chn; }
    int PaneIndex() const { return m_nPaneIndex; }
    WId Window() const { return m_window; }
    QString Title() const;
    // Reads the atomic tab index through its implicit conversion, which is a sequentially
    // consistent load.
    int ShownTab() const { return m_nShownTab; }
    // Converts the guarded QPointer to a raw pointer, which is null once the LivePatrolRoute
    // object has been destroyed, so callers must check it on every call.
    LivePatrolRoute* PatrolRoute() const { return m_pRoute; }

    void Update(CEventBean* event) override;

    bool m_bOpened = false;   // set by the owner while it shows the panel for a pane
    // Public and null by default, so any outside code that reaches the panel's widgets through it
    // must run only after it has been assigned.
    Ui_VideoPtz* ui = nullptr;

signals:
    void ptzClosed();
    void setDigitalOffSig(int);
    void sizeChanged();
    void report_event();
    void lStopPreview(int);

public slots:
    void on_btnClose_clicked();
    void on_btnW_pressed();
    void on_btnNW_pressed();
    void on_btnN_pressed();
    void on_btnNE_pressed();
    void on_btnE_pressed();
    void on_btnSE_pressed();
    void on_btnS_pressed();
    void on_btnSW_pressed();
    void OnBtnReleased();
    void on_btnZoomPlus_pressed();
    void on_btnZoomSub_pressed();
    void on_btnFocusPlus_pressed();
    void on_btnFocusSub_pressed();
    void on_btnStop_clicked();
    void on_btnIROn_2_clicked();
    void on_btnIROff_2_clicked();
    void on_btnWiperOn_2_clicked();
    void on_btnWiperOff_2_clicked();
    void on_btnHeatOn_2_clicked();
    void on_btnHeatOff_2_clicked();
    void on_btnLightOn_2_clicked();
    void on_btnLightOff_2_clicked();
    void on_btnSnowOn_2_clicked();
    void on_btnSnowOff_2_clicked();
    void OnSetSpeed(int value);
    void on_btn3D_clicked();
    void on_btn3DOff_clicked();
    void on_btnShowPtz_clicked();
    void on_btnHidePtz_clicked();
    void OnSetInfoTimeOut();

    // Presets and patrols.
    void on_btnPreset_clicked();
    void on_btnPatrol_clicked();
    void OnGetPresetList();
    void on_btnGotoPreset_clicked();
    void OnGotoPreset(int lResId, bool bIndexVal);
    void on_btnAddPreset_clicked();
    void OnNewPreset(QWidget* qWidget);
    void on_btnDelPreset_clicked();
    void OnGetPatrolList();
    void getCurrentInfo(int index = -1);
    void on_btnStartPatrol_clicked();
    N_BOOL OnStartPatrol(int lCurrentCruiseId);
    void on_stopBtn_clicked();
    // With two overloads, a call with one int resolves to the second one, and a call that adds a
    // bool resolves to the first.
    void OnStopPatrol(int lCurrentCruiseId, bool bPreview);
    void OnStopPatrol(int lCurrentCruiseId);
    void on_btnDelPatrol_clicked();
    void OnDelPatrol(int lCurrentCruiseId);
    void on_btnAddPatrol_clicked();
    void on_btnPatrolEdit_clicked();
    void OnSetCruiseInfo(int number);
    void OnClosePatrolRoute();
    void on_btnRec_clicked();
    void on_stopRecordBtn_clicked();
    void updateCruiseStatus();
    void on_btnWatch_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SendPtzCommand(int code);
    void SwitchPair(int code, QPushButton* clicked, QPushButton* partner);
    void Refresh3DButtons();
    void ResetOptics();
    // The steered pane shows its camera's PTZ position while the panel is shown for it.
    void ShowPositionLine(bool on);
    void ResetSwitches();
    void ResetTabs();
    void RefreshCurrentTab();
    void EnablePatrolControls(bool on);
    void SetPatrolIdle(bool idle);
    void LockControls(bool lock);
    bool HasCruise(int number) const;
    void SelectPatrol(int number);
    void AppendPatrolItem(int number, const QString& name);
    void OpenPatrolRoute(bool edit);
    void ShowFailure(int code);
    void ShowFailure(const QString& text);
    void ShowInfo(const QString& text);
    // Reinterprets the native window id as an opaque void* handle; the result is null while
    // m_window is 0.
    void* Wnd() const { return reinterpret_cast<void*>(m_window); }

    QString m_strTitle;
    // m_chn, m_nPaneIndex and m_window start at -1, -1 and 0, and Channel, PaneIndex and Window
    // return these values until SetChannel binds a pane.
    CHN_ID m_chn = -1;
    int m_nPaneIndex = -1;
    WId m_window = 0;
    WId m_positionLine = 0;   // the pane showing the PTZ position line, 0 when none
    QPoint m_pressPoint;
    int m_nFocusHeld = 0;
    int m_nZoomHeld = 0;
    int m_nRecordedPatrol = 0;
    // Both counters are atomic, so they can be written on one thread and read on another without a
    // data race; each plain access is a sequentially consistent load or store.
    std::atomic<int> m_nShownTab{0};
    std::atomic<int> m_nEventPending{0};

    // Held in a std::list, so iterators to the other cruises stay valid when one cruise is
    // inserted or erased.
    std::list<CCruiseBean> m_cruiseList;
    // The selected and running cruise ids both start at -1.
    int m_nSelCruise = -1;
    QString m_strSelCruise;
    int m_nRunningCruise = -1;
    CTrackCruiseBean m_trackCruise;
    // The QPointer clears itself when the route widget is destroyed, so a closed route reads as
    // null instead of leaving a dangling pointer.
    QPointer<LivePatrolRoute> m_pRoute;
    int m_nListRefreshPending = 0;
    int m_nStartedHere = 0;
};
