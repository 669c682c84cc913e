/*
 * Builds a speed pop-up by hand and turns slider positions 0 to 4 into a setPlaySpeed code and a
 * label taken from g_strFastSpeedList. It hides itself when its window is deactivated.
 */
#include "video_speed.h"
#include "common_def.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

void Ui_VideoSpeed::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("VideoSpeed"));
    w->resize(30, 148);
    w->setWindowTitle(QString());
    auto* lay = new QHBoxLayout(w);
    lay->setObjectName(QStringLiteral("horizontalLayout"));
    lay->setSpacing(0);
    lay->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(30, 148);
    frame->setMaximumSize(30, 150);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    lay->addWidget(frame);
    verticalSlider = new QSlider(Qt::Vertical, frame);
    verticalSlider->setObjectName(QStringLiteral("verticalSlider"));
    verticalSlider->setGeometry(5, 10, 20, 100);
    verticalSlider->setFixedSize(20, 100);
    verticalSlider->setPageStep(1);
    labelSpeed = new QLabel(frame);
    labelSpeed->setObjectName(QStringLiteral("labelSpeed"));
    labelSpeed->setGeometry(0, 120, 30, 25);
    labelSpeed->setMinimumWidth(30);
    labelSpeed->setText(QStringLiteral("1x"));
    labelSpeed->setAlignment(Qt::AlignCenter);
}

VideoSpeed::VideoSpeed(QWidget* parent) : QWidget(parent), ui(new Ui_VideoSpeed)
{
    ui->setupUi(this);
    // setupUi makes no by-name connections, so this connect is the only link from the slider to
    // the slot.
    connect(ui->verticalSlider, &QSlider::valueChanged, this, &VideoSpeed::on_verticalSlider_valueChanged);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    installEventFilter(this);
    ui->frame->setObjectName(QStringLiteral("PopWindBackgroud"));
    ui->verticalSlider->setObjectName(QStringLiteral("playBackVerSlider"));
    // The slot ignores values outside 0..4, because it uses them to index g_strFastSpeedList.
    ui->verticalSlider->setRange(0, 4);
}

VideoSpeed::~VideoSpeed()
{
    delete ui;
}

void VideoSpeed::on_verticalSlider_valueChanged(int value)
{
    if (value < 0 || value > 4)
        return;
    // The emitted code is the position plus 3: position 0 sends 3 and position 4 sends 7.
    emit setPlaySpeed(value + 3);
    ui->labelSpeed->setText(g_strFastSpeedList[value] + QLatin1Char('x'));
}

void VideoSpeed::SetSpeedIndex(int index)
{
    // QSlider emits valueChanged only when the value really changes, so setting the current index
    // sends no speed.
    ui->verticalSlider->setValue(index);
}

bool VideoSpeed::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the deactivation after hiding, so losing activation to another
    // window closes the pop-up.
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return false;
}
