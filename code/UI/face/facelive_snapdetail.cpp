/*
 * Builds and fills the detail dialog of one face snapshot. The constructor lays out the scene on
 * the left and, on the right, the face picture and a read-only camera and time panel above a
 * Previous, Next and Cancel bar. SetSnapInfo decodes both pictures and cuts the face from the
 * scene when no face picture decodes. It scales the scene to kSnapWidth and the face to
 * kFaceWidth, frames the face on the scaled scene in red, and edges both in grey. Previous and
 * Next are re-emitted as the dialog's signals for the owner to refill it.
 */
#include "facelive_snapdetail.h"
#include "CCommonUtil.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Widths to which every scene and face picture is scaled; kSnapWidth equals the fixed width of
// label_largePic.
constexpr int kSnapWidth = 618;
constexpr int kFaceWidth = 154;
const char* const kLoadFailSnapdetail = ":/pic/status/load_pic_fail_2.png";

// Scales the ten-thousandths used by faceRect; 5000 on a 618-wide picture gives 5000*618/10000 =
// 309.
int ScaledSnapdetail(int32_t value, int size)
{
    return int(quint32(value) * quint32(size) / 10000u);
}

// The two corners are taken as inclusive points, as QRect(QPoint, QPoint) treats them.
QRect FaceRect(const int32_t r[4], int w, int h)
{
    return QRect(QPoint(ScaledSnapdetail(r[0], w), ScaledSnapdetail(r[1], h)), QPoint(ScaledSnapdetail(r[2], w), ScaledSnapdetail(r[3], h)));
}

// Scales to the given width keeping the height in proportion; a null image when it has no size.
QImage ScaleToWidth(const QImage& img, int width, int* height)
{
    *height = 0;
    if (img.isNull() || img.width() <= 0)
        return QImage();
    *height = img.height() * width / img.width();
    if (*height <= 0)
        return QImage();
    return img.scaled(width, *height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void DrawEdge(QImage& img, int width, int height)
{
    if (img.isNull())
        return;
    // A 2 px light grey frame drawn along the picture's outer edge, from (0,0) to (width-1,
    // height-1).
    QPainter p(&img);
    p.setPen(QPen(QColor(210, 210, 210, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawRect(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)));
    p.end();
}
} // namespace

FaceLiveSnapDetail::FaceLiveSnapDetail(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("FaceLiveSnapDetail"));
    resize(1074, 616);
    setWindowTitle(tr("Snapshot Details"));

    auto* verticalLayout_5 = new QVBoxLayout(this);
    verticalLayout_5->setSpacing(20);
    verticalLayout_5->setContentsMargins(0, 30, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 20, 10, 9);

    auto* verticalLayout_4 = new QVBoxLayout;
    verticalLayout_4->setSpacing(10);
    label_largePicInfo = new QLabel(tr("Snapshot"), this);
    label_largePicInfo->setObjectName(QStringLiteral("label_largePicInfo"));
    label_largePicInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_largePic = new QLabel(this);
    label_largePic->setObjectName(QStringLiteral("label_largePic"));
    // 618 wide, the width scenes are scaled to, and 418 high.
    label_largePic->setFixedSize(618, 418);
    label_largePic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label_largePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalLayout_4->addWidget(label_largePicInfo);
    verticalLayout_4->addWidget(label_largePic);
    verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addLayout(verticalLayout_4);

    frameSnapInfo = new QFrame(this);
    frameSnapInfo->setObjectName(QStringLiteral("frameSnapInfo"));
    frameSnapInfo->setMinimumWidth(200);
    auto* verticalLayout_3 = new QVBoxLayout(frameSnapInfo);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setSpacing(10);
    label_littleInfo = new QLabel(tr("Face"), frameSnapInfo);
    label_littleInfo->setObjectName(QStringLiteral("label_littleInfo"));
    label_littleInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_littlePic = new QLabel(frameSnapInfo);
    label_littlePic->setObjectName(QStringLiteral("label_littlePic"));
    // The face picture's height does not size the dialog: Previous and Next keep its height.
    label_littlePic->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    label_littlePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalLayout->addWidget(label_littleInfo);
    verticalLayout->addWidget(label_littlePic);
    verticalLayout_3->addLayout(verticalLayout);

    frameDetails = new QFrame(frameSnapInfo);
    frameDetails->setFixedSize(394, 228);
    auto* verticalLayout_6 = new QVBoxLayout(frameDetails);
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    frameTitle = new QFrame(frameDetails);
    frameTitle->setFrameShape(QFrame::StyledPanel);
    frameTitle->setFrameShadow(QFrame::Raised);
    auto* verticalLayout_2 = new QVBoxLayout(frameTitle);
    label_SnapInfo = new QLabel(tr("Snapshot Details"), frameTitle);
    verticalLayout_2->addWidget(label_SnapInfo);
    verticalLayout_6->addWidget(frameTitle);
    auto* gridLayout = new QGridLayout;
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(8);
    gridLayout->setContentsMargins(10, 10, 10, 9);
    label_SnapCamera = new QLabel(tr("Camera"), frameDetails);
    label_SnapCamera->setObjectName(QStringLiteral("label_SnapCamera"));
    label_SnapCameraData = new QLineEdit(frameDetails);
    label_SnapCameraData->setObjectName(QStringLiteral("label_SnapCameraData"));
    label_SnapCameraData->setFixedSize(292, 25);
    label_SnapTime = new QLabel(tr("Time"), frameDetails);
    label_SnapTime->setObjectName(QStringLiteral("label_SnapTime"));
    label_SnapTimeData = new QLineEdit(frameDetails);
    label_SnapTimeData->setObjectName(QStringLiteral("label_SnapTimeData"));
    label_SnapTimeData->setFixedSize(292, 25);
    gridLayout->addWidget(label_SnapCamera, 1, 0);
    gridLayout->addWidget(label_SnapCameraData, 1, 1);
    gridLayout->addWidget(label_SnapTime, 4, 0, 2, 1);
    gridLayout->addWidget(label_SnapTimeData, 4, 1);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    verticalLayout_6->addLayout(gridLayout);
    verticalLayout_3->addWidget(frameDetails);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addWidget(frameSnapInfo);
    verticalLayout_5->addLayout(horizontalLayout);

    downframe = new QFrame(this);
    auto* horizontalLayout_2 = new QHBoxLayout(downframe);
    horizontalLayout_2->setContentsMargins(9, 5, 9, 5);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnPre = new QPushButton(tr("Previous"), downframe);
    btnPre->setAccessibleDescription(QString());
    btnNext = new QPushButton(tr("Next"), downframe);
    btnCancel = new QPushButton(tr("Cancel"), downframe);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout_2->addWidget(btnPre);
    horizontalLayout_2->addWidget(btnNext);
    horizontalLayout_2->addWidget(btnCancel);
    verticalLayout_5->addWidget(downframe);

    // Style names.
    frameDetails->setObjectName(QStringLiteral("PanelFrame5"));
    frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    label_SnapInfo->setObjectName(QStringLiteral("OptionLabel"));
    downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    btnPre->setObjectName(QStringLiteral("btnStep"));
    btnNext->setObjectName(QStringLiteral("btnStep"));

    // Previous and Next are forwarded as this dialog's own signals; the dialog itself does not
    // move between snapshots.
    connect(btnPre, &QPushButton::clicked, this, &FaceLiveSnapDetail::show_pre);
    connect(btnNext, &QPushButton::clicked, this, &FaceLiveSnapDetail::show_next);
    connect(btnCancel, &QPushButton::clicked, this, &FaceLiveSnapDetail::on_btnCancel_clicked);
    // Disabled, so the camera and time are shown but cannot be edited.
    label_SnapTimeData->setEnabled(false);
    label_SnapCameraData->setEnabled(false);
}

FaceLiveSnapDetail::~FaceLiveSnapDetail() = default;

void FaceLiveSnapDetail::SetSnapInfo(const CFaceSnapLogInfo& info)
{
    QImage snap;
    QImage face;
    snap.loadFromData(info.snapPic);
    face.loadFromData(info.facePic);
    // Cut from the full-size scene before it is scaled, so faceRect maps onto the original pixels.
    if (face.isNull() && !snap.isNull())
        face = snap.copy(FaceRect(info.faceRect, snap.width(), snap.height()));

    int h = 0;
    // Without a scene, the load-failure picture is scaled in its place and gets no face frame.
    if (snap.isNull()) {
        QImage fail(QString::fromLatin1(kLoadFailSnapdetail));
        snap = ScaleToWidth(fail, kSnapWidth, &h);
    } else {
        snap = ScaleToWidth(snap, kSnapWidth, &h);
        if (!snap.isNull()) {
            QPainter p(&snap);
            p.setPen(QPen(QColor(0xFF, 0x00, 0x00), 2));
            // Drawn with the scaled size; faceRect is relative, so the same values fit any width.
            // For example, left 5000 lands at x 309.
            p.drawRect(FaceRect(info.faceRect, kSnapWidth, h));
            p.end();
        }
    }
    if (face.isNull())
        face.load(QString::fromLatin1(kLoadFailSnapdetail));
    int f = 0;
    // If the face, or its fallback, has no size, f stays 0 and face becomes null; DrawEdge then
    // skips it.
    face = ScaleToWidth(face, kFaceWidth, &f);

    // A picture without size (not even the load-failure one) is left out.
    DrawEdge(face, kFaceWidth, f);
    DrawEdge(snap, kSnapWidth, h);
    label_largePic->setPixmap(QPixmap::fromImage(snap));
    label_littlePic->setPixmap(QPixmap::fromImage(face));

    label_SnapCameraData->setText(QString::fromStdString(info.cameraName));
    // The snapshot time goes through the shared local-time formatter.
    label_SnapTimeData->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(info.snapTime)));
}

void FaceLiveSnapDetail::on_btnCancel_clicked()
{
    reject();
}
