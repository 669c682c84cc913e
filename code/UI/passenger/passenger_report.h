/*
 * Declares the report tab's widget class together with a form struct that holds the tab's child
 * widgets as plain pointers, all null until setupUi builds them on a given widget. The widget
 * keeps its search state as members: the condition, the returned records, one summed record, the
 * table rows, a handle, a QTimer and a PassengerProgress pointer. It also keeps flags for which
 * series are shown, for line versus bar drawing and for whether a search is running. The accessors
 * after the test comment return members directly, without copying: lists and records by const
 * reference, widgets by pointer.
 */
#pragma once
// "Report Statistics" tab: counts per unit of the checked cameras over a chosen range, as a line
// or bar chart of the sums and a table per channel and unit that can be exported as CSV.
#include <QCoreApplication>
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <list>
#include "CServiceManager.h"

// Only pointers to these types are held, so forward declarations are enough here; the statistics
// types are held by value and need complete definitions from the includes.
class CPassengerModelEx;
class CustomCheck;
class CustomDateTimeEdit;
class CustomIconBtn;
class CustomPlotEx;
class PassengerProgress;
class PassengerVideoChnPanel;
class QButtonGroup;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTimer;
class QVBoxLayout;
class TableViewEx;

namespace Ui {
struct PassengerReport
{
    // Gives this struct, which is not a QObject, a tr() in the PassengerReport context, so code
    // such as setupUi can translate the texts it sets.
    Q_DECLARE_TR_FUNCTIONS(PassengerReport)

public:
    QHBoxLayout* horizontalLayout = nullptr;
    QSplitter* osplitter = nullptr;
    QFrame* frameLeft = nullptr;
    QPushButton* btn_Stacondition = nullptr;
    PassengerVideoChnPanel* oGrouppanel = nullptr;
    QFrame* frameRight = nullptr;
    QFrame* frameCount = nullptr;
    QLabel* label = nullptr;
    QComboBox* cbx_Formtype = nullptr;
    CustomDateTimeEdit* oDateTimeBegin = nullptr;
    QLabel* label_2 = nullptr;
    CustomDateTimeEdit* oDateTimeEnd = nullptr;
    QPushButton* btn_Statistics = nullptr;
    QPushButton* btnToday = nullptr;
    QPushButton* btnLastSeven = nullptr;
    QPushButton* btnLastThirty = nullptr;
    QFrame* frame_plot = nullptr;
    QFrame* framePlotTitle = nullptr;
    QFrame* framePlotIcon = nullptr;
    CustomCheck* cusotom_entercheck = nullptr;
    QPushButton* btn_EnterIcon = nullptr;
    CustomCheck* custom_leftcheck = nullptr;
    QPushButton* btn_LeaveIcon = nullptr;
    QPushButton* btn_Curvegraph = nullptr;
    QPushButton* btn_Bargraph = nullptr;
    CustomPlotEx* oFormgraph = nullptr;
    QScrollBar* HScrollBar = nullptr;
    QFrame* frameList = nullptr;
    QFrame* frame_2 = nullptr;
    CustomIconBtn* btn_Export = nullptr;
    TableViewEx* oListgraph = nullptr;

    void setupUi(QWidget* report);
};
} // namespace Ui

class PassengerReport : public QWidget
{
    Q_OBJECT
public:
    explicit PassengerReport(QWidget* parent = nullptr);
    ~PassengerReport() override;

    void ResetReport();
    void CloseReport();

    void FillRowsByChannel(int timeUnit, unsigned count, std::list<CTrafficStatisticsData>& records);
    void FillRowsByTime(int timeUnit, unsigned count, std::list<CTrafficStatisticsData>& records);
    void GetTimeText(int timeUnit, int unitIndex, QString& text);
    QString GetExportName(int timeUnit);
    void AskExportFile(QString& path, QString& title);
    void WriteCsv(const QString& path, const QString& title);

    // For the tests: the form, the rows, the state.
    const Ui::PassengerReport* Form() const { return ui; }
    // The reference points at the live member, so it shows any later change to the rows and is
    // valid only while the report exists.
    const QList<CPassengerInfo>& Rows() const { return m_rows; }
    CPassengerModelEx* Model() const { return m_pModel; }
    PassengerProgress* Progress() const { return m_pProgress; }
    // Like Rows(), these refer to the live members rather than snapshots, so a caller must not
    // keep them past the report's lifetime.
    const CTrafficStatisticsCond& SearchCond() const { return m_cond; }
    const CTrafficStatisticsData& SumRecord() const { return m_sum; }
    bool IsSearching() const { return m_bSearching; }
    int UnitCount() const { return m_nUnitCount; }
    bool CheckSearchTime();

public slots:
    void on_btn_Statistics_clicked();
    void on_btn_Curvegraph_clicked();
    void on_btn_Bargraph_clicked();
    void OnCheckedEnterClicked(bool checked);
    void OnCheckedLeftClicked(bool checked);
    void on_btn_Export_clicked();
    void mouseEnterEncView(QModelIndex index);
    void onHeaderClicked(int section);
    void OnStopSearchData();
    void OnGetSearchProgress();
    void OnCustomSearchType(int index);
    void OnBtnTodayClicked();
    void OnBtnLastSevenClicked();
    void OnBtnLastThirtyClicked();

private:
    void SetDefaultRange(int timeUnit);
    bool CheckUnitCount(int& units);
    void StartSearch(CTrafficStatisticsCond& cond);
    void SetEnterIcon(bool lineMode, bool checked);
    void SetLeaveIcon(bool lineMode, bool checked);
    void SumChannels();
    void UpdateScrollBar(unsigned count);
    void ClearCond();
    bool ReadCheckedChannels();
    void SelectTimeUnit(int timeUnit);
    void StartQuickRange(int timeUnit, N_TIME_T start, N_TIME_T end, int units, N_TIME_T shownEnd);

    Ui::PassengerReport* ui = nullptr;
    CPassengerModelEx* m_pModel = nullptr;
    QList<CPassengerInfo> m_rows;
    std::list<CTrafficStatisticsData> m_records;
    CTrafficStatisticsData m_sum;
    bool m_bShowEntered = false;
    bool m_bShowLeft = false;
    bool m_bLineMode = true;
    CTrafficStatisticsCond m_cond;
    QButtonGroup* m_pChartGroup = nullptr;
    bool m_bSearching = false;
    long long m_handle = 0;
    QTimer* m_pProgressTimer = nullptr;
    PassengerProgress* m_pProgress = nullptr;
    int m_nUnitCount = 0;
};
