/*
 * Declares a QWidget date picker. It holds its header, page, week-row, grid and time-row parts as
 * raw pointers, which stay null until they are built. Callers choose a mode and a time format,
 * seed the picker with SetDateTime or SetValidDateTime, and read the result through
 * GetSelectedDate, GetCurrentPage or one of the four signals. The private slots respond to the
 * header buttons and to the grid. Month results can be loaded with SetMonthResult and removed with
 * ClearMonthResult.
 */
#pragma once
// Date picker: a month grid under its own header, a month or year page, an optional time row.
#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <QWidget>

// CalendarPlayback and CRecMonthResult are only forward-declared, so this header names them only
// through pointers and references.
class CalendarPlayback;
class CRecMonthResult;
class QFrame;
class QLabel;
class QPushButton;
class QTimeEdit;

class CustomCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit CustomCalendar(QWidget* parent = nullptr);
    ~CustomCalendar() override;

    void SetMode(int mode);
    void SetTimeFormat(int format);
    void ShowTimeRow(bool visible);
    QDate GetSelectedDate() const;
    void SetDateTime(const QDateTime& dt);
    // The parameter is a non-const reference, so the call may write to the caller's QDateTime;
    // CustomDateTimeEdit passes a local copy of its own value.
    void SetValidDateTime(QDateTime& dt);
    void GetCurrentPage(int& year, int& month) const;
    void SetMonthResult(const CRecMonthResult& result);
    void ClearMonthResult();

signals:
    void selection_changed(QDate oDate);
    void calendar_clicked(QDate oDate);
    void selected_datetime(QDateTime);
    void currentpage_changed(int lYear, int lMonth);

private slots:
    void OnBtnPreClicked();
    void OnBtnNextClicked();
    void OnCurCalendarPageChanged(int year, int month);
    void OnCalendarSelectionChanged();
    void OnCalendarDateClicked(QDate date);
    void OnBtnYearClick();
    void OnBtnMonthClick();
    void OnBtnOkClick();

private:
    void BuildForm();
    void FillWeekRow();
    int MonthOfText(const QString& text) const;
    int YearPageOf(int year) const;
    void ShowYearPage(int page);
    void ShowMonthPage();
    void OnPageButtonClicked(const QString& text);
    void ShowPickPage(int page);

    QStringList m_listMonth;
    int m_nMode = 0;
    int m_nPage = 0;

    QFrame* m_pFrameTitle = nullptr;
    QPushButton* m_pBtnPre = nullptr;
    QPushButton* m_pBtnYear = nullptr;
    QPushButton* m_pBtnMonth = nullptr;
    QPushButton* m_pBtnNext = nullptr;
    QFrame* m_pFrameMonthYear = nullptr;
    QList<QPushButton*> m_listPageBtn;
    QFrame* m_pFrameMonth = nullptr;
    QFrame* m_pFrameWeek = nullptr;
    QList<QLabel*> m_listWeekLabel;
    CalendarPlayback* m_pCalendar = nullptr;
    QFrame* m_pFrameTime = nullptr;
    QTimeEdit* m_pTimeEdit = nullptr;
    QPushButton* m_pBtnOk = nullptr;
};
