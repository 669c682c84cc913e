/*
 * Builds one period editor from four line edits: start hour, start minute, end hour and end
 * minute, separated by ':' and '~' labels. LoadTime fills the edits from a period's hh:mm:ss
 * strings and SaveTime writes them back. GetTimeRange turns them into QTime values. Hour 24 stands
 * for the end of the day: a stored 23:59:59 is shown as 24:00, saved as 24:00:00 and reported as
 * QTime 23:59:59. Each edit is reformatted to two digits when editing finishes, then the
 * editingFinished signal is re-emitted.
 */
#include "recplan_section_row.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The validator bounds the value to 0..max, 24 for hours and 59 for minutes. It is parented to the
// edit, so it is deleted with it.
QLineEdit* timeEdit(QWidget* parent, const char* name, int max)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    e->setValidator(new QIntValidator(0, max, e));
    return e;
}

void showTime(const std::string& text, QLineEdit* h, QLineEdit* m)
{
    // Shows the first two ':' fields, so 08:30:00 displays 08 and 30. Text without a ':' displays
    // 00:00.
    const QStringList parts = QString::fromUtf8(text.c_str()).split(QLatin1Char(':'));
    if (parts.size() < 2) {
        h->setText(QStringLiteral("00"));
        m->setText(QStringLiteral("00"));
    } else if (text == "23:59:59") {
        h->setText(QStringLiteral("24"));
        m->setText(QStringLiteral("00"));
    } else {
        h->setText(parts.at(0));
        m->setText(parts.at(1));
    }
}

std::string timeText(const QLineEdit* h, const QLineEdit* m)
{
    // Seconds are always written as 00. Hour 24 ignores the minute edit and yields 24:00:00.
    if (h->text() == QLatin1String("24"))
        return "24:00:00";
    return QStringLiteral("%1:%2:00").arg(h->text(), m->text()).toUtf8().toStdString();
}

QTime timeOf(const QLineEdit* h, const QLineEdit* m)
{
    // QTime cannot hold hour 24, so hour 24 maps to 23:59:59. Any other text goes through toInt.
    if (h->text() == QLatin1String("24"))
        return QTime(23, 59, 59);
    return QTime(h->text().toInt(), m->text().toInt(), 0);
}

} // namespace

TimeSection::TimeSection(QWidget* parent) : QWidget(parent)
{
    resize(253, 44);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Plain);
    verticalLayout->addWidget(frame);
    auto* horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    oStartH = timeEdit(frame, "oStartH", 24);
    oStartM = timeEdit(frame, "oStartM", 59);
    oEndH = timeEdit(frame, "oEndH", 24);
    oEndM = timeEdit(frame, "oEndM", 59);
    auto* label = new QLabel(QStringLiteral(":"), frame);
    auto* label_2 = new QLabel(QStringLiteral("~"), frame);
    label_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* label_3 = new QLabel(QStringLiteral(":"), frame);
    horizontalLayout->addWidget(oStartH);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(oStartM);
    horizontalLayout->addWidget(label_2);
    horizontalLayout->addWidget(oEndH);
    horizontalLayout->addWidget(label_3);
    horizontalLayout->addWidget(oEndM);

    setObjectName(QStringLiteral("PanelBackgroud5"));
    // All four edits share one object name, replacing the names timeEdit gave them. Every text
    // change rechecks the hour-24 rule.
    for (QLineEdit* e : {oStartH, oStartM, oEndH, oEndM}) {
        e->setObjectName(QStringLiteral("TimeSectionEdit"));
        connect(e, &QLineEdit::textChanged, this, &TimeSection::OnTimeChanged);
    }
    connect(oStartH, &QLineEdit::editingFinished, this, &TimeSection::OnStartHEditFinished);
    connect(oStartM, &QLineEdit::editingFinished, this, &TimeSection::OnStartMEditFinished);
    connect(oEndH, &QLineEdit::editingFinished, this, &TimeSection::OnEndHEditFinished);
    connect(oEndM, &QLineEdit::editingFinished, this, &TimeSection::OnEndMEditFinished);
}

TimeSection::~TimeSection() = default;

void TimeSection::FormatEdit(QLineEdit* edit)
{
    // Values below 1, including empty text, become 00, and 1 to 9 gain a leading zero. 10 and
    // above are left as typed, so 5 becomes 05 and 45 stays 45.
    const int v = edit->text().toInt();
    if (v < 1)
        edit->setText(QStringLiteral("00"));
    else if (v < 10)
        edit->setText(QStringLiteral("0%1").arg(v));
}

void TimeSection::OnStartHEditFinished()
{
    FormatEdit(oStartH);
    // Reformatting happens before the signal, so listeners read the two-digit text.
    emit editingFinished();
}

void TimeSection::OnStartMEditFinished()
{
    FormatEdit(oStartM);
    emit editingFinished();
}

void TimeSection::OnEndHEditFinished()
{
    FormatEdit(oEndH);
    emit editingFinished();
}

void TimeSection::OnEndMEditFinished()
{
    FormatEdit(oEndM);
    emit editingFinished();
}

void TimeSection::OnTimeChanged()
{
    // Keeps hour 24 paired with minute 00, so no time past 24:00 can be entered.
    if (oStartH->text() == QLatin1String("24"))
        oStartM->setText(QStringLiteral("00"));
    if (oEndH->text() == QLatin1String("24"))
        oEndM->setText(QStringLiteral("00"));
}

void TimeSection::LoadTime(const CPlanPeriodBean& period)
{
    // Clears any red mark first, so a reused row does not keep an earlier error.
    SetError(false);
    showTime(period.strStartTime, oStartH, oStartM);
    showTime(period.strEndTime, oEndH, oEndM);
}

void TimeSection::SaveTime(CPlanPeriodBean& period) const
{
    period.strStartTime = timeText(oStartH, oStartM);
    period.strEndTime = timeText(oEndH, oEndM);
}

void TimeSection::GetTimeRange(QTime& start, QTime& end) const
{
    start = timeOf(oStartH, oStartM);
    end = timeOf(oEndH, oEndM);
}

void TimeSection::SetError(bool error)
{
    // The red colour applies only to the QFrame class. An empty sheet restores the inherited
    // style.
    setStyleSheet(error ? QStringLiteral(".QFrame{color: #ff0000;}") : QString());
}
