/*
 * Declares the tab widget and its hand-built form struct. The source file fills the form in
 * setupUi, and the widget runs counting searches through two timers and the shared CServiceManager
 * instance. Read-only accessors let other code see the counted set, the search flags, the
 * full-screen state, the owner and the search condition.
 */
#pragma once
// "Realtime Statistics" tab: counts of today through the ticked counting cameras, renewed every
// 30 seconds, the last seven results as a chart, and a live grid for the cameras played.
#include <QSet>
#include <QWidget>
#include "CServiceManager.h"
#include "page_form.h"

class CustomPlotReal;
class LiveVideoManager;
class PassengerRealChnPanel;
class PassengerRealPlayCtrl;
class QFormLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class QVBoxLayout;

namespace Ui {
// Raw pointers to each widget and layout. Each one belongs to the tab's Qt object tree, so
// deleting the struct frees no widget.
struct PassengerReal
{
    QVBoxLayout* verticalLayout_3 = nullptr;
    QSplitter* splitter = nullptr;
    QFrame* frame_left = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnVideoChn = nullptr;
    PassengerRealChnPanel* oGrouppanel = nullptr;
    QFrame* frame_right = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* vertical_live = nullptr;
    LiveVideoManager* oVideoPlay = nullptr;
    ::PassengerRealPlayCtrl* oPassPlayCtrl = nullptr;
    QFrame* frame_real = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QFrame* real_statics = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QFrame* frame_remain = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* label_picTop = nullptr;
    QLabel* label_remainValue = nullptr;
    QPushButton* btnRemain = nullptr;
    QLabel* label_picBottom = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QFormLayout* formLayout = nullptr;
    QPushButton* btnEnter = nullptr;
    QLabel* label_enter = nullptr;
    QPushButton* btnLeft = nullptr;
    QLabel* label_left = nullptr;
    QFrame* frame_chart = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    QLabel* label_yMax = nullptr;
    QLabel* label_yZero = nullptr;
    CustomPlotReal* real_chart = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_xBegin = nullptr;
    QLabel* label_xEnd = nullptr;

    void setupUi(QWidget* tab);
};
} // namespace Ui

class PassengerReal : public QWidget
{
    Q_OBJECT
public:
    explicit PassengerReal(QWidget* parent = nullptr);
    ~PassengerReal() override;

    void RefreshPage();
    void ClosePage();

    // The struct is const, but the widgets it points to are not.
    const Ui::PassengerReal* Form() const { return ui; }
    const QSet<CHN_ID>& CountedSet() const { return m_counted; }
    // IsSearching follows the progress timer, and IsCounting follows the refresh timer.
    bool IsSearching() const;
    bool IsCounting() const;
    bool IsFullScreen() const { return m_bFullScreen; }
    // -1 while no owner device is fixed.
    long long Owner() const { return m_owner; }
    const CTrafficStatisticsCond& SearchCond() const { return m_cond; }

signals:
    // Sent with the page id once full screen has really started, and again when it ends.
    void real_full_screen(TAB_PAGE_E page, bool on);

public slots:
    void OnFullScreen();
    void OnFullScreenTimeout();
    void OnSelChanged();
    void OnGetSearchProgress();
    void OnSearchPassengerReal();
    void OnStopSearchData();
    void OnSearchTimeout();
    void OnUpdateXYlabels(QString strXlabel1, QString strXlabel2, uint ulYMinValue, uint ulYMaxValue);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitTimer();
    void InitConnect();
    void InitStyle();
    void ResetCount();
    void BuildSearchCond();
    void StopSearch();
    CPassengerRealData SumTrafficData(const std::list<CTrafficStatisticsData>& records) const;
    void ShowCount(const CPassengerRealData& data);

    Ui::PassengerReal* ui = nullptr;
    // Channels counted now; OnSelChanged compares new ticks with this set to skip needless
    // restarts.
    QSet<CHN_ID> m_counted;
    QTimer* m_pRefreshTimer = nullptr;
    QTimer* m_pProgressTimer = nullptr;
    bool m_bFullScreen = false;
    // The last condition built; the refresh tick moves its time window forward a day at a time.
    CTrafficStatisticsCond m_cond;
    // Handle of the current service search, set by AvSearchPassengerFlow.
    long long m_handle = 0;
    long long m_owner = -1;
};
