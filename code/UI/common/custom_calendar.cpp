/*
 * A popup date and time picker built around CalendarPlayback. The title row shows the current year
 * and month as button texts, and several methods read those texts back as state. A shared grid of
 * twelve buttons serves as the month page or a twelve-year page, and a time row adds a time.
 * m_nMode sets what a pick does: 1 and 3 hide the popup, 2 waits for OK with a time, and 3 starts
 * on the month page and picks whole months. m_nPage tracks the page: 0 days, 1 months, 2 years.
 * Years are kept within 2001 to 2036.
 */
#include "custom_calendar.h"
#include "calendar_playback.h"
#include "common_log.h"
#include "common_typed_time_filter.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
QVBoxLayout* vbox(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setSpacing(0);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}
QHBoxLayout* hbox(QWidget* w)
{
    auto* l = new QHBoxLayout(w);
    l->setSpacing(0);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}
} // namespace

CustomCalendar::CustomCalendar(QWidget* parent)
    : QWidget(parent)
{
    // The form must exist before anything below reads m_pCalendar or the title buttons.
    BuildForm();
    setMouseTracking(true);
    // Filled before the first page update, which looks month names up here; MonthOfText depends on
    // the order, January first.
    m_listMonth << tr("Jan") << tr("Feb") << tr("Mar") << tr("Apr") << tr("May") << tr("Jun") << tr("Jul")
                << tr("Aug") << tr("Sep") << tr("Oct") << tr("Nov") << tr("Dec");
    m_nMode = 0;
    m_nPage = 0;
    const QDate sel = m_pCalendar->selectedDate();
    // Fills the title from the calendar's starting page by hand, since the signal connections come
    // only below.
    OnCurCalendarPageChanged(sel.year(), sel.month());

    connect(m_pBtnPre, &QPushButton::clicked, this, &CustomCalendar::OnBtnPreClicked);
    connect(m_pBtnNext, &QPushButton::clicked, this, &CustomCalendar::OnBtnNextClicked);
    connect(m_pCalendar, &QCalendarWidget::currentPageChanged, this, &CustomCalendar::OnCurCalendarPageChanged);
    connect(m_pCalendar, &QCalendarWidget::selectionChanged, this, &CustomCalendar::OnCalendarSelectionChanged);
    connect(m_pCalendar, &QCalendarWidget::clicked, this, &CustomCalendar::OnCalendarDateClicked);
    connect(m_pBtnYear, &QPushButton::clicked, this, &CustomCalendar::OnBtnYearClick);
    connect(m_pBtnMonth, &QPushButton::clicked, this, &CustomCalendar::OnBtnMonthClick);
    connect(m_pBtnOk, &QPushButton::clicked, this, &CustomCalendar::OnBtnOkClick);

    m_pFrameTitle->setObjectName("oFrameYearMonthInCalendar");
    m_pBtnPre->setObjectName("btnMonthPrevious");
    m_pBtnYear->setObjectName("btnYearInCalendar");
    m_pBtnMonth->setObjectName("btnMonthInCalendar");
    m_pBtnNext->setObjectName("btnMonthNext");
    m_pFrameMonthYear->setObjectName("PanelBackgroud5");
    m_pFrameWeek->setObjectName("oFrameWeekInCalendar");
    m_pFrameTime->setObjectName("PanelBackground8");

    FillWeekRow();
    m_pFrameTime->hide();
    m_pFrameMonthYear->hide();
    // Page button clicks pass their text, which is a month name or a year depending on the page
    // shown.
    for (QPushButton* b : m_listPageBtn) {
        connect(b, &QPushButton::clicked, this, [this, b]() { OnPageButtonClicked(b->text()); });
        b->setObjectName("BtnCustomDate");
    }
}

CustomCalendar::~CustomCalendar() = default;

void CustomCalendar::BuildForm()
{
    setObjectName("CustomCalendar");
    resize(341, 268);
    auto* outer = vbox(this);
    auto* frame = new QFrame(this);
    frame->setObjectName("oFrameCalender");
    outer->addWidget(frame);
    auto* main = vbox(frame);

    m_pFrameTitle = new QFrame(frame);
    m_pFrameTitle->setObjectName("oFrameDateTitle");
    m_pFrameTitle->setMinimumHeight(34);
    m_pFrameTitle->setFrameShape(QFrame::StyledPanel);
    m_pFrameTitle->setFrameShadow(QFrame::Raised);
    auto* title = hbox(m_pFrameTitle);
    QFont small;
    small.setPointSize(10);
    m_pBtnPre = new QPushButton(m_pFrameTitle);
    m_pBtnPre->setObjectName("btnPre");
    m_pBtnPre->setFixedSize(30, 30);
    m_pBtnYear = new QPushButton(m_pFrameTitle);
    m_pBtnYear->setObjectName("btnYear");
    m_pBtnYear->setMaximumWidth(50);
    m_pBtnYear->setFont(small);
    m_pBtnYear->setLayoutDirection(Qt::RightToLeft);
    m_pBtnMonth = new QPushButton(m_pFrameTitle);
    m_pBtnMonth->setObjectName("btnMonth");
    m_pBtnMonth->setMaximumWidth(50);
    m_pBtnMonth->setFont(small);
    m_pBtnNext = new QPushButton(m_pFrameTitle);
    m_pBtnNext->setObjectName("btnNext");
    m_pBtnNext->setFixedSize(30, 30);
    title->addWidget(m_pBtnPre);
    title->addStretch();
    title->addWidget(m_pBtnYear);
    title->addSpacing(30);
    title->addWidget(m_pBtnMonth);
    title->addStretch();
    title->addWidget(m_pBtnNext);
    main->addWidget(m_pFrameTitle);

    auto* pages = new QWidget(frame);
    auto* pagesLayout = hbox(pages);
    m_pFrameMonthYear = new QFrame(pages);
    m_pFrameMonthYear->setObjectName("frameMonthYear");
    auto* monthYear = vbox(m_pFrameMonthYear);
    auto* grid = new QGridLayout();
    grid->setSpacing(10);
    // Four columns: button i sits at row i / 4, column i % 4, so twelve buttons make three rows.
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(m_pFrameMonthYear);
        b->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        grid->addWidget(b, i / 4, i % 4);
        m_listPageBtn << b;
    }
    monthYear->addLayout(grid);
    monthYear->addStretch();
    pagesLayout->addWidget(m_pFrameMonthYear);

    m_pFrameMonth = new QFrame(pages);
    m_pFrameMonth->setObjectName("frameMonth");
    auto* dayPage = vbox(m_pFrameMonth);
    m_pFrameWeek = new QFrame(m_pFrameMonth);
    m_pFrameWeek->setObjectName("oFrameWeek");
    auto* week = hbox(m_pFrameWeek);
    const char* labelNames[] = {"label_sun", "label_mon", "label_tue", "label_wed", "label_thu", "label_fri", "label_sat"};
    const char* formTexts[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int k = 0; k < 7; ++k) {
        // Placeholder texts; FillWeekRow replaces them with translated names.
        auto* l = new QLabel(QString::fromLatin1(formTexts[k]), m_pFrameWeek);
        l->setObjectName(QLatin1String(labelNames[k]));
        l->setAlignment(Qt::AlignCenter);
        week->addWidget(l);
        m_listWeekLabel << l;
    }
    m_listWeekLabel.last()->setMinimumHeight(20);
    dayPage->addWidget(m_pFrameWeek);
    m_pCalendar = new CalendarPlayback(m_pFrameMonth);
    m_pCalendar->setObjectName("calendarWidget");
    dayPage->addWidget(m_pCalendar);
    pagesLayout->addWidget(m_pFrameMonth);
    main->addWidget(pages);

    m_pFrameTime = new QFrame(frame);
    m_pFrameTime->setObjectName("frameTime");
    m_pFrameTime->setMinimumHeight(36);
    auto* time = hbox(m_pFrameTime);
    time->setContentsMargins(10, 0, 10, 0);
    m_pTimeEdit = new QTimeEdit(m_pFrameTime);
    m_pTimeEdit->setObjectName("timeEdit");
    TypedTimeFilter::Install(m_pTimeEdit);
    m_pTimeEdit->setMinimumWidth(90);
    m_pBtnOk = new QPushButton(tr("OK"), m_pFrameTime);
    m_pBtnOk->setObjectName("btnOk");
    time->addWidget(m_pTimeEdit);
    time->addStretch();
    time->addWidget(m_pBtnOk);
    main->addWidget(m_pFrameTime);
}

void CustomCalendar::FillWeekRow()
{
    const QStringList names{tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat"), tr("Sun")};
    const int f = int(m_pCalendar->firstDayOfWeek());
    for (int k = 0; k < 7; ++k) {
        // firstDayOfWeek runs from Monday = 1 to Sunday = 7, and names starts at Monday, so a
        // Sunday start (7) gives index (6 + k) % 7: Sun, Mon, ... Sat.
        m_listWeekLabel[k]->setText(names.at((f - 1 + k) % 7));
        m_listWeekLabel[k]->setStyleSheet("QLabel{color: #FFFFFF;}");
    }
}

void CustomCalendar::SetMode(int mode)
{
    m_nMode = mode;
    m_pFrameMonth->show();
    m_pFrameMonthYear->hide();
    m_pFrameTime->hide();
    m_nPage = 0;
    // Mode 3 opens straight on the month picker and mode 2 adds the time row; every mode first
    // returns to the day page with the pickers hidden.
    if (mode == 3) {
        m_nPage = 1;
        m_pFrameMonth->hide();
        m_pFrameMonthYear->show();
        ShowMonthPage();
    } else if (mode == 2) {
        m_pFrameTime->show();
    }
}

void CustomCalendar::SetTimeFormat(int format)
{
    if (format == 1)
        m_pTimeEdit->setDisplayFormat("HH:mm");
    else if (format == 2)
        m_pTimeEdit->setDisplayFormat("HH");
    else
        m_pTimeEdit->setDisplayFormat("HH:mm:ss");
}

void CustomCalendar::ShowTimeRow(bool visible)
{
    m_pFrameTime->setVisible(visible);
}

QDate CustomCalendar::GetSelectedDate() const
{
    return m_pCalendar->selectedDate();
}

void CustomCalendar::SetDateTime(const QDateTime& dt)
{
    m_pCalendar->setCurrentPage(dt.date().year(), dt.date().month());
    m_pCalendar->setSelectedDate(dt.date());
    m_pTimeEdit->setTime(dt.time());
}

void CustomCalendar::SetValidDateTime(QDateTime& dt)
{
    const int year = dt.date().year();
    // Years outside 2001 to 2036, the range the page buttons allow, become today at midnight; dt
    // is changed in place, so the caller sees the value shown.
    if (year < 2001 || year > 2036)
        dt = QDateTime(QDate::currentDate(), QTime(0, 0, 0));
    SetDateTime(dt);
}

void CustomCalendar::GetCurrentPage(int& year, int& month) const
{
    // Read from the title buttons, so a year stepped on the month page shows here before the
    // calendar turns.
    year = m_pBtnYear->text().toInt();
    month = MonthOfText(m_pBtnMonth->text());
}

void CustomCalendar::SetMonthResult(const CRecMonthResult& result)
{
    m_pCalendar->SetMonthResult(result);
}

void CustomCalendar::ClearMonthResult()
{
    m_pCalendar->ClearMonthResult();
}

int CustomCalendar::MonthOfText(const QString& text) const
{
    // Inverse of the month list: an unknown text is logged and read as January.
    const int i = m_listMonth.indexOf(text);
    if (i >= 0)
        return i + 1;
    QV_LOG(3, QStringLiteral("Invalid month [%1]").arg(text));
    return 1;
}

int CustomCalendar::YearPageOf(int year) const
{
    // Pages cover 2001-2012, 2013-2024 and 2025-2036; years up to 2000 are logged and put on the
    // first page, later years on the last.
    if (year > 2024)
        return 2;
    if (year > 2012)
        return 1;
    if (year > 2000)
        return 0;
    QV_LOG(4, QStringLiteral("Invalid year [%1]").arg(year));
    return 0;
}

void CustomCalendar::ShowYearPage(int page)
{
    if (page < 0 || page > 2) {
        QV_LOG(3, QStringLiteral("Invalid year page [%1]").arg(page));
        return;
    }
    // Page 1, for example, labels the buttons 2013 to 2024.
    const int first = 2001 + page * 12;
    for (int i = 0; i < 12; ++i)
        m_listPageBtn[i]->setText(QString::number(first + i));
}

void CustomCalendar::ShowMonthPage()
{
    for (int i = 0; i < 12; ++i)
        m_listPageBtn[i]->setText(m_listMonth.at(i));
}

void CustomCalendar::OnCurCalendarPageChanged(int year, int month)
{
    m_pBtnYear->setText(QString::number(year));
    m_pBtnMonth->setText(m_listMonth.value(month - 1));
    emit currentpage_changed(year, month);
}

void CustomCalendar::OnBtnPreClicked()
{
    const int year = m_pBtnYear->text().toInt();
    if (m_nPage == 0) {
        // The day page stops at January 2001; from any other month it steps back.
        if (MonthOfText(m_pBtnMonth->text()) != 1 || year > 2001)
            m_pCalendar->showPreviousMonth();
    } else if (m_nPage == 1) {
        // On the month page the arrows step the title year, within 2001 to 2036, without turning
        // the calendar.
        if (year >= 2002)
            m_pBtnYear->setText(QString::number(year - 1));
    } else if (m_nPage == 2) {
        // The page comes from the first button's year; stepping back from the first page gives -1,
        // which ShowYearPage logs and ignores.
        ShowYearPage(YearPageOf(m_listPageBtn[0]->text().toInt()) - 1);
    }
}

void CustomCalendar::OnBtnNextClicked()
{
    const int year = m_pBtnYear->text().toInt();
    if (m_nPage == 0) {
        // Stops at December 2036, matching the lower bound.
        if (!(MonthOfText(m_pBtnMonth->text()) == 12 && year > 2035))
            m_pCalendar->showNextMonth();
    } else if (m_nPage == 1) {
        if (year < 2036)
            m_pBtnYear->setText(QString::number(year + 1));
    } else if (m_nPage == 2) {
        // Stepping past the last page gives 3, which ShowYearPage rejects.
        ShowYearPage(YearPageOf(m_listPageBtn[0]->text().toInt()) + 1);
    }
}

void CustomCalendar::ShowPickPage(int page)
{
    m_nPage = page;
    m_pFrameMonth->hide();
    m_pFrameMonthYear->show();
}

void CustomCalendar::OnBtnYearClick()
{
    ShowPickPage(2);
    ShowYearPage(YearPageOf(m_pBtnYear->text().toInt()));
}

void CustomCalendar::OnBtnMonthClick()
{
    ShowPickPage(1);
    ShowMonthPage();
}

void CustomCalendar::OnPageButtonClicked(const QString& text)
{
    if (text.isEmpty())
        return;
    // The clicked text becomes the title month on the month page and the title year on the year
    // page; MonthOfText then reads the month back.
    if (m_nPage == 1)
        m_pBtnMonth->setText(text);
    else
        m_pBtnYear->setText(text);
    m_pFrameMonthYear->hide();
    m_pFrameMonth->show();
    m_nPage = 0;
    const int year = m_pBtnYear->text().toInt();
    const int month = MonthOfText(m_pBtnMonth->text());
    // Turning the calendar emits currentPageChanged when the page differs, which rewrites the
    // title and passes currentpage_changed on.
    m_pCalendar->setCurrentPage(year, month);
    if (m_nMode == 3) {
        // In mode 3 a pick from either page ends the popup with the first day of the chosen month
        // at midnight.
        emit selected_datetime(QDateTime(QDate(year, month, 1), QTime(0, 0, 0)));
        hide();
    }
}

void CustomCalendar::OnCalendarDateClicked(QDate date)
{
    // In mode 2 only OK ends the pick, so a date click just selects.
    if (m_nMode == 2)
        return;
    emit calendar_clicked(date);
    if (m_nMode == 1 || m_nMode == 3)
        hide();
}

void CustomCalendar::OnCalendarSelectionChanged()
{
    emit selection_changed(m_pCalendar->selectedDate());
}

void CustomCalendar::OnBtnOkClick()
{
    // The date comes from the calendar's selection and the time from the time box, whether or not
    // the time row is visible.
    emit selected_datetime(QDateTime(m_pCalendar->selectedDate(), m_pTimeEdit->time()));
    hide();
}
