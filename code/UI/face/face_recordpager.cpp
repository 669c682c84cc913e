/*
 * Holds the time-range helpers and the page arithmetic shared by the record pages. InitPaging
 * stores the combo, page box, count label and buttons; every other member method reads them
 * afterwards, so it must run first. totalCount is set by the page's own count query.
 * UpdatePageState derives pageCount and currentPage from it, and the Step methods use these to
 * move the page box.
 */
#include "face_recordpager.h"
#include "custom_edit.h"
#include "pop_info.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QIntValidator>
#include <QLabel>
#include <QListView>
#include <QPushButton>

FaceRecordPager::~FaceRecordPager() = default;

void FaceRecordPager::ResetTimeRange(QDateTimeEdit* start, QDateTimeEdit* end, const QDate& today)
{
    // setDate changes only the date, so the start keeps its time of day.
    start->setDate(today);
    end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

void FaceRecordPager::ApplyQuickRange(QDateTimeEdit* start, QDateTimeEdit* end, QuickRange range, const QDate& today)
{
    // The enum value is the number of days back. RangeLast7Days is 6, so on the 10th the range
    // starts on the 4th and covers seven days including today.
    start->setDate(today.addDays(-int(range)));
    end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

bool FaceRecordPager::CheckTimeRange(const QDateTimeEdit* start, const QDateTimeEdit* end, const QString& refusal)
{
    // Equal start and end times count as invalid.
    if (start->dateTime() < end->dateTime())
        return true;
    PopInfo::Fail(refusal);
    return false;
}

void FaceRecordPager::InitPaging(QObject* owner, QComboBox* perPage, CustomEdit* pageEdit, QLabel* pageTotal,
                                 QPushButton* home, QPushButton* prev, QPushButton* next, QPushButton* last,
                                 const QStringList& sizes)
{
    m_perPage = perPage;
    m_pageEdit = pageEdit;
    m_pageTotal = pageTotal;
    m_home = home;
    m_prev = prev;
    m_next = next;
    m_last = last;
    home->setObjectName(QStringLiteral("FirstPage"));
    prev->setObjectName(QStringLiteral("PrevPage"));
    next->setObjectName(QStringLiteral("NextPage"));
    last->setObjectName(QStringLiteral("LastPage"));
    // The list view is parented to the combo, which therefore owns it.
    perPage->setView(new QListView(perPage));
    perPage->setMaximumWidth(50);
    perPage->clear();
    perPage->addItems(sizes);
    perPage->setCurrentIndex(0);
    pageEdit->setValidator(new QIntValidator(owner));
    pageEdit->setMinimumWidth(40);
    pageEdit->setText(QStringLiteral("1"));
    pageTotal->setMinimumWidth(30);
    UpdatePageState();
}

int FaceRecordPager::PageSize() const
{
    return m_perPage->currentText().toInt();
}

int FaceRecordPager::PageNumber() const
{
    return m_pageEdit->text().toInt();
}

void FaceRecordPager::SetPageNumber(int page)
{
    m_pageEdit->setText(QStringLiteral("%1").arg(page));
}

void FaceRecordPager::UpdatePageState()
{
    const int size = PageSize();
    // This is ceiling division in 64 bits, so a large total cannot overflow. For example, 50
    // records at 16 per page give (50 + 15) / 16 = 4 pages. No records, or a page size that does
    // not parse as a number, still gives 1 page.
    pageCount = size > 0 ? int((qint64(totalCount) + size - 1) / size) : 0;
    if (pageCount <= 0)
        pageCount = 1;
    m_pageTotal->setText(QStringLiteral("/%1").arg(pageCount));
    currentPage = PageNumber();
    // First and previous are disabled on page 1, next and last on the final page; with a single
    // page all four are off.
    m_home->setEnabled(currentPage != 1);
    m_prev->setEnabled(currentPage != 1);
    m_next->setEnabled(currentPage != pageCount);
    m_last->setEnabled(currentPage != pageCount);
}

// Works out the page count itself, because UpdatePageState has not yet run for the freshly counted
// total.
void FaceRecordPager::ClampPageNumber()
{
    const int size = PageSize();
    int pages = size > 0 ? int((qint64(totalCount) + size - 1) / size) : 1;
    if (pages <= 0)
        pages = 1;
    const int page = PageNumber();
    if (page > pages)
        SetPageNumber(pages);
    else if (page < 1)
        SetPageNumber(1);
}

void FaceRecordPager::ResetPageBar()
{
    SetPageNumber(1);
    m_pageTotal->setText(QStringLiteral("/1"));
}

bool FaceRecordPager::StepFirst()
{
    SetPageNumber(1);
    return true;
}

bool FaceRecordPager::StepPrev()
{
    const int page = PageNumber();
    // Returns false on page 1, so no load happens.
    if (page < 2)
        return false;
    SetPageNumber(page - 1);
    return true;
}

bool FaceRecordPager::StepNext()
{
    const int page = PageNumber();
    // Returns false on the last page, so no load happens.
    if (page >= pageCount)
        return false;
    SetPageNumber(page + 1);
    return true;
}

bool FaceRecordPager::StepLast()
{
    SetPageNumber(pageCount);
    return true;
}

bool FaceRecordPager::StepEdited()
{
    const int n = PageNumber();
    if (n <= 0)
        SetPageNumber(1);
    else if (n > pageCount)
        SetPageNumber(pageCount);
    // currentPage is the page last shown, so editing the box back to the same number, or to a
    // number clamped to it, loads nothing.
    return PageNumber() != currentPage;
}

bool FaceRecordPager::StepPerPage()
{
    SetPageNumber(1);
    return true;
}
