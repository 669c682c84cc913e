/*
 * Shows one pass-through record. ShowRecord fetches the record's large snapshot into the record
 * itself and draws it 380 pixels wide, with the face boxed in red and a grey border. It then fills
 * the read-only source and time fields. The full-size snapshot, boxed as well, is kept in
 * orgPicture for the full-screen viewer that the button opens. The button is hidden for a record
 * whose snapshot does not decode.
 */
#include "face_recordpassingdetial.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "face_picfullscreen.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Width of the shown picture. Its height follows the snapshot's aspect ratio, so it varies per
// record.
constexpr int kShowWidth = 380;

// Pixel of a face edge given in ten-thousandths of `size`.
int edge(int32_t value, int size)
{
    // Scales in unsigned 32-bit arithmetic and truncates: edge(2500, 380) is 380 * 2500 / 10000 =
    // 95.
    return int(quint32(size) * quint32(value) / 10000u);
}
} // namespace

FaceRecordPassingDetial::FaceRecordPassingDetial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceRecordPassingDetial"));
    resize(382, 570);
    // The 380 pixel picture and the frame's two border pixels.
    setFixedWidth(382);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    top->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    labelPic = new QLabel(frame);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    // The label is fixed at 380 x 250 with the picture anchored top left, so a shown picture
    // taller than 250 pixels is cut off at the bottom.
    labelPic->setFixedSize(kShowWidth, 250);
    labelPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(labelPic);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(9, 9, 9, 0);
    label = new QLabel(tr("Details"), frame);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    auto* srcLabel = new QLabel(tr("Alarm Source"), frame);
    srcLabel->setObjectName(QStringLiteral("label_13"));
    grid->addWidget(srcLabel, 1, 0);
    oAlarmSrc = new QLineEdit(frame);
    oAlarmSrc->setObjectName(QStringLiteral("oAlarmSrc"));
    oAlarmSrc->setFixedHeight(25);
    oAlarmSrc->setMinimumWidth(0);
    grid->addWidget(oAlarmSrc, 1, 1);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    auto* timeLabel = new QLabel(tr("Time"), frame);
    timeLabel->setObjectName(QStringLiteral("label_15"));
    grid->addWidget(timeLabel, 2, 0);
    oTime = new QLineEdit(frame);
    oTime->setObjectName(QStringLiteral("oTime"));
    oTime->setFixedHeight(25);
    oTime->setMinimumWidth(0);
    grid->addWidget(oTime, 2, 1);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    btnShowOrgPic = new QPushButton(tr("Show Original Snapshot"), frame);
    btnShowOrgPic->setObjectName(QStringLiteral("btnShowOrgPic"));
    buttonRow->addWidget(btnShowOrgPic);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(buttonRow, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Connects on_btnShowOrgPic_clicked by object name, so it must run while the button is still
    // named btnShowOrgPic. The renames below come after it and leave the connection in place.
    QMetaObject::connectSlotsByName(this);

    frame->setObjectName(QStringLiteral("PanelFrame5"));
    label->setObjectName(QStringLiteral("Detials"));
    btnShowOrgPic->setObjectName(QStringLiteral("btnOk"));
    oAlarmSrc->setEnabled(false);
    oTime->setEnabled(false);
    fullScreen = new FacePicFullScreen(this);
}

FaceRecordPassingDetial::~FaceRecordPassingDetial() = default;

void FaceRecordPassingDetial::ShowRecord(CFaceAlarmLogInfo& record)
{
    // Fills the record's picture data in place. A failed fetch is only logged, and whatever
    // snapPic then holds is still tried.
    if (CServiceManager::GetInstance()->FaceGetBigPicSingle(record) != 0)
        QV_LOG(2, "Get face bigpic failed");
    btnShowOrgPic->hide();
    // Cleared first so that an undecodable snapshot never leaves the previous record's picture for
    // the viewer.
    orgPicture = QPixmap();
    if (!orgPicture.loadFromData(record.snapPic))
        orgPicture = QPixmap();
    QPixmap shown;
    int h = 0;
    if (orgPicture.isNull() || orgPicture.width() <= 0) {
        QPixmap fallback(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        h = fallback.width() > 0 ? fallback.height() * kShowWidth / fallback.width() : 0;
        shown = fallback.scaled(kShowWidth, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        const int w = orgPicture.width();
        const int t = orgPicture.height();
        const int32_t* r = record.faceRect;
        // Height keeps the snapshot's aspect: a 1920 x 1080 snapshot gives 1080 * 380 / 1920 = 213
        // (truncated).
        h = t * kShowWidth / w;
        // The same face edges become pixels twice, once for the 380 x h copy and once for the full
        // size. A left edge of 2500 gives 95 on the copy and 480 on a 1920-wide original.
        const QRect small(QPoint(edge(r[0], kShowWidth), edge(r[1], h)), QPoint(edge(r[2], kShowWidth), edge(r[3], h)));
        const QRect big(QPoint(edge(r[0], w), edge(r[1], t)), QPoint(edge(r[2], w), edge(r[3], t)));
        shown = orgPicture.scaled(kShowWidth, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QPen red(QColor(255, 0, 0), 2, Qt::SolidLine);
        {
            QPainter p(&shown);
            p.setPen(red);
            p.drawRect(small);
        }
        {
            // Drawn into orgPicture itself, so the full-screen view also shows the face marked.
            QPainter p(&orgPicture);
            p.setPen(red);
            p.drawRect(big);
        }
        btnShowOrgPic->show();
    }
    if (!shown.isNull()) {
        QPainter p(&shown);
        p.setPen(QPen(QColor(210, 210, 210), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The border follows the picture's own height h, not the label's 250, so it closes around
        // pictures of any aspect.
        p.drawRect(QRect(QPoint(0, 0), QPoint(kShowWidth - 1, h - 1)));
    }
    labelPic->setPixmap(shown);
    oAlarmSrc->setText(QString::fromStdString(record.alarmSource));
    oTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(record.alarmTime)));
}

void FaceRecordPassingDetial::on_btnShowOrgPic_clicked()
{
    // Shows whatever orgPicture holds from the latest ShowRecord, boxed face included.
    fullScreen->SetPixmap(orgPicture);
    fullScreen->setVisible(true);
    fullScreen->showFullScreen();
}
