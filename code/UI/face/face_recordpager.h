#pragma once
// Search and paging shared by the record pages: the time range with its quick ranges, the page
// size box, the page box with its count label and the four paging buttons. The page keeps its
// own records and slots and calls in here for the page arithmetic and the bar's state.
#include <QDate>
#include <QString>
#include <QStringList>

class CustomEdit;
class QComboBox;
class QDateTimeEdit;
class QIntValidator;
class QLabel;
class QObject;
class QPushButton;

class FaceRecordPager
{
public:
    virtual ~FaceRecordPager();

    enum QuickRange
    {
        RangeToday = 0,
        RangeLast7Days = 6,
        RangeLast30Days = 29
    };

    // Start-up and reset range: today from the start edit's time of day to 23:59:59.
    static void ResetTimeRange(QDateTimeEdit* start, QDateTimeEdit* end, const QDate& today);
    // The start date `range` days before today, the end date today at 23:59:59; the start
    // edit keeps its time of day.
    static void ApplyQuickRange(QDateTimeEdit* start, QDateTimeEdit* end, QuickRange range, const QDate& today);
    // False (after the failure notice `refusal`) unless start is strictly earlier than end.
    static bool CheckTimeRange(const QDateTimeEdit* start, const QDateTimeEdit* end, const QString& refusal);

protected:
    // Fills the page sizes (the first current), writes "1" into the page box with its integer
    // validator (owned by `owner`), renames the buttons for the style sheet and runs
    // UpdatePageState. The page connects the signals afterwards.
    void InitPaging(QObject* owner, QComboBox* perPage, CustomEdit* pageEdit, QLabel* pageTotal, QPushButton* home,
                    QPushButton* prev, QPushButton* next, QPushButton* last,
                    const QStringList& sizes = {QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});

    int PageSize() const;   // the page size box's number
    int PageNumber() const; // the page box's number
    int PageStart() const { return PageSize() * (PageNumber() - 1); }
    void SetPageNumber(int page);

    // pageCount from totalCount and the page size, the count label, currentPage from the page
    // box and the buttons' enabled state.
    void UpdatePageState();
    // After a successful count: the page box brought into 1..pageCount.
    void ClampPageNumber();
    // "1" into the page box and "/1" into the count label; counts and buttons stay.
    void ResetPageBar();

    // The paging slots' steps: each moves the page box and returns whether to load.
    bool StepFirst();
    bool StepPrev();
    bool StepNext();
    bool StepLast();
    bool StepEdited();   // the page box was edited: clamp, and load when it changed
    bool StepPerPage();  // a new page size: page 1

    int totalCount = 0;
    int pageCount = 1;
    int currentPage = 1;

private:
    QComboBox* m_perPage = nullptr;
    CustomEdit* m_pageEdit = nullptr;
    QLabel* m_pageTotal = nullptr;
    QPushButton* m_home = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
};
