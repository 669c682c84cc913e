/*
 * Edits one row of the week grid. Eight time editors sit side by side with a resource box under
 * each, followed by a copy-to list and a delete button. SetTimeSection and GetTimeSection load and
 * save the periods of a CPlanPeriods, indexed 0 to 7. SetResourceList must have filled the boxes
 * before SetTimeSection can select anything in them. Each finished time edit is checked in
 * OnTimeEdited, which emits edit_timesection only when every period passes; the other controls
 * simply forward their choices as signals.
 */
#include "recplan_time_section.h"
#include "pop_info.h"
#include "recplan_section_row.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

RecPlanTimeSection::RecPlanTimeSection(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecPlanTimeSection"));
    resize(1132, 72);
    setMinimumWidth(1000);
    auto* gridLayout_2 = new QGridLayout(this);
    auto* gridLayout = new QGridLayout;
    gridLayout->setSpacing(0);
    gridLayout_2->addLayout(gridLayout, 0, 0);
    // Column k holds period k: its time editor in grid row 0 and its resource box in grid row 1.
    for (int k = 0; k < 8; ++k) {
        auto* row = new TimeSection(this);
        row->setMaximumSize(120, 20);
        row->setMinimumHeight(20);
        oTimeSection[k] = row;
        gridLayout->addWidget(row, 0, k);
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("comboBox%1").arg(k + 1));
        box->setFixedHeight(20);
        box->setView(new QListView(box));
        resourceBox[k] = box;
        gridLayout->addWidget(box, 1, k);
        connect(row, &TimeSection::editingFinished, this, &RecPlanTimeSection::OnTimeEdited);
        // k is captured by value, so each box reports its own column index, not the index it was
        // activated at.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, k](int) { emit sel_resource(k); });
    }
    auto* horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setSpacing(6);
    horizontalLayout_5->setContentsMargins(5, -1, -1, 0);
    label = new QLabel(tr("Copy To:"), this);
    label->setFixedHeight(20);
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setFixedSize(90, 20);
    comboBox->setCursor(Qt::ArrowCursor);
    comboBox->setView(new QListView(comboBox));
    oDeleteBtn = new QPushButton(this);
    oDeleteBtn->setCursor(Qt::PointingHandCursor);
    oDeleteBtn->setToolTip(tr("Delete"));
    horizontalLayout_5->addWidget(label);
    horizontalLayout_5->addWidget(comboBox);
    horizontalLayout_5->addWidget(oDeleteBtn);
    // The copy controls take grid column 8 of the first row, to the right of the eight periods.
    gridLayout->addLayout(horizontalLayout_5, 0, 8);

    oDeleteBtn->setObjectName(QStringLiteral("CloseBtn2"));
    // Mouse tracking makes mouseMoveEvent arrive even with no button held, so the cursor reset
    // there also works while merely hovering.
    setMouseTracking(true);
    connect(oDeleteBtn, &QPushButton::clicked, this, &RecPlanTimeSection::on_oDeleteBtn_clicked);
    connect(comboBox, QOverload<int>::of(&QComboBox::activated), this, &RecPlanTimeSection::on_comboBox_activated);
}

RecPlanTimeSection::~RecPlanTimeSection() = default;

void RecPlanTimeSection::on_oDeleteBtn_clicked()
{
    emit del_row();
}

void RecPlanTimeSection::on_comboBox_activated(int index)
{
    emit copy_to(index);
}

// Reads all eight periods and stops at the first problem, flagging the offending editor(s) and
// showing a message. Error flags are cleared only when every check passes, so an earlier flag
// stays until the whole row is valid.
void RecPlanTimeSection::OnTimeEdited()
{
    QTime start[8], end[8];
    bool empty[8];
    for (int k = 0; k < 8; ++k) {
        oTimeSection[k]->GetTimeRange(start[k], end[k]);
        // 00:00 to 00:00 marks an unused period; it skips both the order check and the overlap
        // check.
        empty[k] = start[k] == QTime(0, 0) && end[k] == QTime(0, 0);
    }
    for (int k = 0; k < 8; ++k) {
        // Equal start and end fail too. For example, 08:00 to 08:00 is refused, while 00:00 to
        // 00:00 counts as empty.
        if (empty[k] || start[k] < end[k])
            continue;
        oTimeSection[k]->SetError(true);
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, tr("The start time of the %1 time period should be earlier than the end time.").arg(k + 1)));
        return;
    }
    // Bounds are inclusive, so periods that only touch still overlap. With 08:00–10:00 and
    // 10:00–12:00, the first period's end 10:00 lies within [10:00, 12:00].
    auto within = [](const QTime& t, const QTime& a, const QTime& b) { return t >= a && t <= b; };
    // Every ordered pair is tried, which also catches containment. With [08:00,12:00] and
    // [09:00,10:00], the pair (1,0) finds 09:00 inside the first period.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            if (i == j || empty[i] || empty[j])
                continue;
            if (within(start[i], start[j], end[j]) || within(end[i], start[j], end[j])) {
                oTimeSection[i]->SetError(true);
                oTimeSection[j]->SetError(true);
                PopInfo::GetInstance()->ShowMsg(
                    PopMsg(0, tr("The %1 time period and the %2 time period overlap.").arg(i + 1).arg(j + 1)));
                return;
            }
        }
    for (TimeSection* row : oTimeSection)
        row->SetError(false);
    emit edit_timesection();
}

void RecPlanTimeSection::SetTimeSection(const CPlanPeriods& periods)
{
    for (int k = 0; k < 8; ++k) {
        oTimeSection[k]->LoadTime(periods[k]);
        QComboBox* box = resourceBox[k];
        const int resource = periods[k].nResource;
        // A resource of -1 clears the box's selection.
        if (resource == -1) {
            box->setCurrentIndex(-1);
            continue;
        }
        for (int i = 0; i < box->count(); ++i) {
            bool ok = false;
            // The number before the first '[' in an item's text is taken as its resource id; for
            // example, an item "12[...]" matches resource 12. If no item matches, the box keeps
            // its previous selection.
            const int n = box->itemText(i).section(QLatin1Char('['), 0, 0).toInt(&ok);
            if (ok && n == resource) {
                box->setCurrentIndex(i);
                break;
            }
        }
    }
}

// Only the times are written back; resource ids are not touched here.
void RecPlanTimeSection::GetTimeSection(CPlanPeriods& periods) const
{
    for (int k = 0; k < 8; ++k)
        oTimeSection[k]->SaveTime(periods[k]);
}

// Items are appended to every box without clearing, so a second call duplicates the list.
void RecPlanTimeSection::SetResourceList(const QStringList& items)
{
    for (QComboBox* box : resourceBox)
        for (const QString& s : items)
            box->addItem(s);
}

void RecPlanTimeSection::ShowResourceBox(bool show)
{
    for (QComboBox* box : resourceBox)
        box->setVisible(show);
}

QString RecPlanTimeSection::GetResourceText(int index) const
{
    // Indexes outside 0 to 7 give an empty string instead of touching the array.
    if (index < 0 || index > 7)
        return QString();
    return resourceBox[index]->currentText();
}

void RecPlanTimeSection::ShowDeleteBtn(bool show)
{
    oDeleteBtn->setVisible(show);
}

void RecPlanTimeSection::SetCopyItems(const QStringList& items)
{
    // Replaces the whole copy-to list; AddCopyItem below appends a single item instead.
    comboBox->clear();
    comboBox->addItems(items);
}

void RecPlanTimeSection::AddCopyItem(const QString& item)
{
    comboBox->addItem(item);
}

void RecPlanTimeSection::EnableCopy(bool on)
{
    comboBox->setEnabled(on);
}

void RecPlanTimeSection::mouseMoveEvent(QMouseEvent* event)
{
    // The cursor returns to an arrow unless exactly the left button is held. A left-button drag
    // keeps whatever cursor is set, while any other button combination resets it.
    if (event->buttons() != Qt::LeftButton)
        setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}
