/*
 * Builds a picture toolbar row with its buttons centred between two stretches, and styles every
 * button as a square image button. SetFullScreenLook swaps each button between a 24-pixel and a
 * 40-pixel look with matching resource images. The constructor applies the small look, and the
 * owning panel calls it again on each full-screen change.
 */
#include "alarm_record_linkpicture_ctrl.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

void Ui::AlarmRecordLinkPictureCtrl::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmRecordLinkPictureCtrl"));
    w->setMinimumHeight(24);
    w->setMaximumHeight(40);
    w->setAutoFillBackground(false);
    horizontalLayout = new QHBoxLayout(w);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addStretch(1);
    // Creates a named button in the row. The order of calls below is the left-to-right order of
    // the bar, with the page label between previous and next.
    auto button = [w, this](const char* name) {
        auto* b = new QPushButton(w);
        b->setObjectName(QLatin1String(name));
        horizontalLayout->addWidget(b);
        return b;
    };
    btnZoomin = button("btnZoomin");
    btnZoomout = button("btnZoomout");
    btnPrev = button("btnPrev");
    lblPage = new QLabel(w);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    horizontalLayout->addWidget(lblPage);
    btnNext = button("btnNext");
    btnSave = button("btnSave");
    btnFullscreen = button("btnFullscreen");
    horizontalLayout->addStretch(1);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::AlarmRecordLinkPictureCtrl::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
}

AlarmRecordLinkPictureCtrl::AlarmRecordLinkPictureCtrl(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmRecordLinkPictureCtrl)
{
    ui->setupUi(this);
    ui->lblPage->setObjectName(QStringLiteral("PicturePage"));
    SetFullScreenLook(false);
}

AlarmRecordLinkPictureCtrl::~AlarmRecordLinkPictureCtrl()
{
    delete ui;
}

void AlarmRecordLinkPictureCtrl::SetFullScreenLook(bool full)
{
    struct Look
    {
        QPushButton* button;
        const char* normal;
        const char* large;
    };
    // Each button's image for the normal bar and for the full-screen bar, chosen by the full flag.
    const Look looks[] = {
        {ui->btnZoomin, ":/pic/button/zoom_in.png", ":/pic/play_ctrl/zoom_in.png"},
        {ui->btnZoomout, ":/pic/button/zoom_out.png", ":/pic/play_ctrl/zoom_out.png"},
        {ui->btnPrev, ":/pic/play_ctrl/prev_normal.png", ":/pic/bigbtn/prev_fullscreen.png"},
        {ui->btnNext, ":/pic/play_ctrl/next_normal.png", ":/pic/bigbtn/next_fullscreen.png"},
        {ui->btnSave, ":/pic/button/save.png", ":/pic/play_ctrl/save.png"},
        {ui->btnFullscreen, ":/pic/play_ctrl/full_screen.png", ":/pic/play_ctrl/restore_screen.png"},
    };
    const int size = full ? 40 : 24;
    for (const Look& l : looks) {
        // Setting min and max to the same size fixes each button at 24x24 or 40x40. The image is
        // drawn once, centred, with no border, and hovering tints the background.
        l.button->setStyleSheet(
            QStringLiteral("QPushButton {max-height:%1px;min-height:%1px;max-width:%1px;min-width:%1px;"
                           "background-image:url(%2);background-repeat:no-repeat;background-position:center;border:0px;}"
                           "QPushButton:hover {background-color: #62a8f6;}")
                .arg(size)
                .arg(QLatin1String(full ? l.large : l.normal)));
    }
}
