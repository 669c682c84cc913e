/*
 * Builds the check box for one alarm level: a custom check box followed by a 12-pixel square frame
 * filled with the level's colour. The box text and the colour come from AlarmRecordForm for the
 * level given at construction. The widget re-emits the box's argument-free clicked signal as its
 * own, and it reads and sets the checked state directly on the box.
 */
#include "alarm_level_check.h"
#include "alarmrecord_form.h"
#include "custom_check.h"
#include <QFrame>
#include <QHBoxLayout>

void Ui::AlarmLevelCheck::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmLevelCheck"));
    w->resize(85, 22);
    w->setWindowTitle(QString());
    horizontalLayout = new QHBoxLayout(w);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    oCheck = new ::CustomCheck(w);
    oCheck->setObjectName(QStringLiteral("oCheck"));
    horizontalLayout->addWidget(oCheck);
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout->addWidget(frame);
}

AlarmLevelCheck::AlarmLevelCheck(int level, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmLevelCheck)
    , m_level(level)
{
    ui->setupUi(this);
    // qOverload<> selects CustomCheck's clicked overload without arguments, which matches this
    // widget's clicked signal.
    connect(ui->oCheck, qOverload<>(&CustomCheck::clicked), this, &AlarmLevelCheck::clicked);
    ui->oCheck->setText(AlarmRecordForm::GetAlarmLevelText(level));
    const QColor c = AlarmRecordForm::GetAlarmLevelColor(level);
    // Setting both the minimum and maximum to 12 pixels fixes the square's size in both
    // directions.
    ui->frame->setStyleSheet(QStringLiteral("QFrame {max-height:12px;min-height:12px;max-width:12px;min-width:12px;"
                                            "background-color: rgb(%1,%2,%3);border-radius:2px;}")
                                 .arg(c.red())
                                 .arg(c.green())
                                 .arg(c.blue()));
}

AlarmLevelCheck::~AlarmLevelCheck()
{
    delete ui;
}

bool AlarmLevelCheck::isChecked() const
{
    return ui->oCheck->isChecked();
}

void AlarmLevelCheck::setChecked(bool on)
{
    ui->oCheck->setChecked(on);
}
