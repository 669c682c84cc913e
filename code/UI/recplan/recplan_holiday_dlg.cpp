/*
 * Builds a dialog for picking one date from a calendar, with the chosen date shown as yyyy-MM-dd
 * under it. A click on a calendar day runs setDate_slot, which formats the selection through
 * FormatDate. FormatDate both stores the text in m_strDate for GetDate and emits date_sig, which
 * is wired to the time label's setText. OK only accepts the dialog, so the caller reads the date
 * afterwards with GetDate.
 */
#include "recplan_holiday_dlg.h"
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AddHolidayDlg::AddHolidayDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("AddHolidayDlg"));
    resize(400, 315);
    setWindowTitle(tr("Holiday"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->addSpacing(30);
    calendarWidget = new QCalendarWidget(this);
    calendarWidget->setObjectName(QStringLiteral("calendarWidget"));
    verticalLayout->addWidget(calendarWidget);
    auto* dateRow = new QHBoxLayout;
    dateRow->setContentsMargins(15, 0, 0, 0);
    nameLable = new QLabel(tr("Current Time"), this);
    nameLable->setObjectName(QStringLiteral("nameLable"));
    nameLable->setFixedWidth(100);
    timeLable = new QLabel(tr("Time"), this);
    timeLable->setObjectName(QStringLiteral("timeLable"));
    QFont font(QStringLiteral("Agency FB"));
    font.setBold(true);
    font.setWeight(75);
    font.setUnderline(true);
    timeLable->setFont(font);
    dateRow->addWidget(nameLable);
    dateRow->addWidget(timeLable);
    dateRow->addSpacing(50);
    verticalLayout->addLayout(dateRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okBtn = new QPushButton(tr("OK"), this);
    cancleBtn = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(okBtn);
    buttons->addWidget(cancleBtn);
    verticalLayout->addLayout(buttons);
    connect(okBtn, &QPushButton::clicked, this, &AddHolidayDlg::on_okBtn_clicked);
    connect(cancleBtn, &QPushButton::clicked, this, &AddHolidayDlg::on_cancleBtn_clicked);

    okBtn->setObjectName(QStringLiteral("btnPublic"));
    cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Seeds both the label and m_strDate with today, so GetDate has a value even if no calendar
    // day is ever clicked.
    timeLable->setText(FormatDate(QDate::currentDate()));
    connect(calendarWidget, &QCalendarWidget::clicked, this, &AddHolidayDlg::setDate_slot);
    connect(this, &AddHolidayDlg::date_sig, timeLable, &QLabel::setText);
}

AddHolidayDlg::~AddHolidayDlg() = default;

QString AddHolidayDlg::FormatDate(const QDate& date)
{
    // Month and day are zero-padded to two digits, so month 3 and day 5 come out as 03 and 05. The
    // year is written as it is.
    m_strDate = QStringLiteral("%1-%2-%3")
                    .arg(date.year())
                    .arg(date.month(), 2, 10, QLatin1Char('0'))
                    .arg(date.day(), 2, 10, QLatin1Char('0'));
    return m_strDate;
}

void AddHolidayDlg::setDate_slot()
{
    // m_strDate changes on every click, not only on OK. After Cancel, GetDate still reports the
    // last day clicked.
    emit date_sig(FormatDate(calendarWidget->selectedDate()));
}

void AddHolidayDlg::on_okBtn_clicked()
{
    accept();
}

void AddHolidayDlg::on_cancleBtn_clicked()
{
    close();
}
