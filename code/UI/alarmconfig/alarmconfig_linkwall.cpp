/*
 * Builds the "Alarm to Video Wall" tab in code and maps a list of CLinkWallBean to the task
 * panel's checked task ids plus one shared play time, and back again. SetActionList ticks the
 * tasks and shows a time. GetActionList builds one bean per ticked task, each with the same time.
 * The panel's link_wall_changed signal is passed on unchanged as this widget's own signal.
 */
#include "alarmconfig_linkwall.h"
#include "alarmtask_panel.h"
#include "custom_edit.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

AlarmConfigLinkWall::AlarmConfigLinkWall(QWidget* parent) : QWidget(parent), ui(new Form)
{
    setObjectName(QStringLiteral("AlarmConfigLinkWall"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    ui->line = new QFrame(this);
    ui->line->setObjectName(QStringLiteral("line"));
    ui->line->setFrameShape(QFrame::HLine);
    ui->line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(ui->line);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    ui->verticalWidget = new QWidget(this);
    ui->verticalWidget->setObjectName(QStringLiteral("verticalWidget"));
    auto* left = new QVBoxLayout(ui->verticalWidget);
    left->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    ui->label_2 = new QLabel(tr("Alarm to Video Wall Task"), ui->verticalWidget);
    ui->label_2->setObjectName(QStringLiteral("label_2"));
    titleRow->addWidget(ui->label_2);
    titleRow->addStretch(1);
    left->addLayout(titleRow);
    ui->oTaskPanel = new AlarmTaskPanel(ui->verticalWidget);
    ui->oTaskPanel->setObjectName(QStringLiteral("oTaskPanel"));
    ui->oTaskPanel->setMinimumWidth(230);
    ui->oTaskPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Stretch factor 1 gives the task panel all the spare height of the left column.
    left->addWidget(ui->oTaskPanel, 1);
    row->addWidget(ui->verticalWidget);
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(10);
    ui->label = new QLabel(tr("Play Time(s)"), this);
    ui->label->setObjectName(QStringLiteral("label"));
    timeRow->addWidget(ui->label);
    ui->oTime = new CustomEdit(this);
    ui->oTime->setObjectName(QStringLiteral("oTime"));
    ui->oTime->setFixedWidth(100);
    timeRow->addWidget(ui->oTime);
    timeRow->addStretch(1);
    right->addLayout(timeRow);
    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(ui->frame);
    frameLayout->addStretch(1);
    // The frame's layout holds only a stretch, so it is an empty panel that takes up the right
    // column's spare height.
    right->addWidget(ui->frame, 1);
    // Only the right column has a stretch factor, so extra width goes to it and the left column
    // keeps its preferred width.
    row->addLayout(right, 1);
    verticalLayout->addLayout(row, 1);

    // The default text of 60 is set after the range, so it shows when no action list has been
    // loaded yet.
    ui->oTime->SetNumRange(3600, 30, nullptr);
    ui->oTime->setText(QStringLiteral("60"));
    // Signal-to-signal connection: listeners of this widget get the same qint32 reference that the
    // panel emits.
    connect(ui->oTaskPanel, &AlarmTaskPanel::link_wall_changed, this, &AlarmConfigLinkWall::link_wall_changed);
}

AlarmConfigLinkWall::~AlarmConfigLinkWall()
{
    // Form only holds pointers and has no destructor of its own; the widgets it points to are
    // children of this widget and are deleted by Qt.
    delete ui;
}

void AlarmConfigLinkWall::SetActionList(const std::list<CLinkWallBean>& actions)
{
    QList<qint64> tasks;
    for (const CLinkWallBean& a : actions) {
        tasks.append(a.taskId);
        // Each bean overwrites the time, so the last one wins: beans of 30 and 90 seconds show 90.
        // An empty list leaves the current text as it is.
        ui->oTime->setText(QString::number(a.playSeconds));
    }
    ui->oTaskPanel->SetCheckedTasks(tasks);
    ui->oTaskPanel->RefreshTasks();
}

void AlarmConfigLinkWall::GetActionList(std::list<CLinkWallBean>& actions)
{
    // Cleared first so that the caller's list holds only what is ticked now.
    actions.clear();
    QList<qint64> tasks;
    ui->oTaskPanel->GetCheckedTasks(tasks);
    // Text that is not a number also gives 0.
    const int seconds = ui->oTime->text().toInt();   // 0 when empty
    // With no ticked tasks the result stays empty and the time is not used.
    for (qint64 id : tasks) {
        CLinkWallBean a;
        a.taskId = id;
        a.playSeconds = seconds;
        actions.push_back(a);
    }
}
