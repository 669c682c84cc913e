/*
 * Builds the live snapshot detail dialog and fills it from one record. The constructor puts the
 * snapshot and plate pictures side by side, the captioned fields in a two-column grid under them,
 * and the Previous/Next/Cancel bar at the bottom. Previous and Next clicks are forwarded unchanged
 * as the show_pre and show_next signals, so the dialog never steps through records itself; its
 * owner calls SetRecordInfo again with the neighbouring record. SetRecordInfo writes the fetched
 * pictures into the record before decoding them, so the record must be writable.
 */
#include "vehicle_livesnapdetail.h"
#include "CServiceManager.h"
#include "vehicle_pictures.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stands in for the snapshot when its bytes are empty or do not decode.
const char* const kLoadFailLivesnapdetail = ":/pic/status/load_pic_fail_2.png";
// Stands in for the plate picture when its bytes are empty or do not decode.
const char* const kNoPlateLivesnapdetail = ":/pic/status/vehicle_unidentified_details.png";
} // namespace

VehicleLiveSnapDetail::VehicleLiveSnapDetail(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("VehicleLiveSnapDetail"));
    resize(575, 482);
    setWindowTitle(tr("Details"));

    auto* vbox = new QVBoxLayout(this);
    // Margins are zero on the sides, so the inner layouts set their own 10-pixel margins.
    vbox->setContentsMargins(0, 30, 0, 0);
    vbox->setSpacing(10);

    auto* pictures = new QHBoxLayout;
    pictures->setContentsMargins(10, 10, 10, 0);
    pictures->setSpacing(10);
    auto* left = new QVBoxLayout;
    label_4 = new QLabel(tr("Original Snapshot"), this);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_largePic = VehiclePictures::PictureLabel(this, "label_largePic");
    label_largePic->setMinimumSize(400, 275);
    left->addWidget(label_4);
    // Stretch 1 gives the large picture all spare height in its column, above its caption.
    left->addWidget(label_largePic, 1);
    pictures->addLayout(left);
    auto* right = new QVBoxLayout;
    label_6 = new QLabel(tr("Plate Image"), this);
    label_6->setObjectName(QStringLiteral("label_6"));
    label_littlePic = VehiclePictures::PictureLabel(this, "label_littlePic");
    label_littlePic->setMinimumWidth(200);
    right->addWidget(label_6);
    right->addWidget(label_littlePic, 1);
    pictures->addLayout(right);
    // Stretch 1 lets the picture row take the dialog's spare height, while the detail grid and the
    // button bar keep their natural heights.
    vbox->addLayout(pictures, 1);
    // Picture heights do not size the dialog: Previous and Next keep its height.
    for (QLabel* picture : {label_largePic, label_littlePic})
        picture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    frameDetails = new QFrame(this);
    frameDetails->setObjectName(QStringLiteral("frameDetails"));
    auto* details = new QVBoxLayout(frameDetails);
    details->setContentsMargins(0, 0, 0, 10);
    frameTitle = new QFrame(frameDetails);
    frameTitle->setObjectName(QStringLiteral("frameTitle"));
    frameTitle->setMaximumHeight(30);
    auto* titleBox = new QHBoxLayout(frameTitle);
    titleBox->setContentsMargins(10, 0, 10, 0);
    Title = new QLabel(tr("Snapshot Info"), frameTitle);
    Title->setObjectName(QStringLiteral("Title"));
    titleBox->addWidget(Title);
    titleBox->addStretch(1);
    details->addWidget(frameTitle);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setHorizontalSpacing(12);
    // With col 0 each caption/value pair uses grid columns 0 and 1. The first five fields fill
    // rows 0 to 4 there, and the three with col 1 fill columns 2 and 3 of rows 0 to 2.
    labelPassingTime = VehiclePictures::AddField(grid, 0, 0, frameDetails, tr("Snapshot Time"), "labelPassingTime");
    labelChnName = VehiclePictures::AddField(grid, 1, 0, frameDetails, tr("Camera Name"), "labelChnName");
    labelPlateNum = VehiclePictures::AddField(grid, 2, 0, frameDetails, tr("Plate No."), "labelPlateNum");
    labelPlateColor = VehiclePictures::AddField(grid, 3, 0, frameDetails, tr("Plate Color"), "labelPlateColor");
    labelPlateType = VehiclePictures::AddField(grid, 4, 0, frameDetails, tr("Plate Type"), "labelPlateType");
    labelVehicleType = VehiclePictures::AddField(grid, 0, 1, frameDetails, tr("Vehicle Type"), "labelVehicleType");
    labelVehicleColor = VehiclePictures::AddField(grid, 1, 1, frameDetails, tr("Vehicle Color"), "labelVehicleColor");
    labelSpeed = VehiclePictures::AddField(grid, 2, 1, frameDetails, tr("Speed"), "labelSpeed");
    // These two empty labels fill row 3 of columns 2 and 3, beside Plate Color. Stretch on columns
    // 1 and 3 then shares spare width between the two value columns.
    label_23 = new QLabel(frameDetails);
    label_23->setObjectName(QStringLiteral("label_23"));
    label_24 = new QLabel(frameDetails);
    label_24->setObjectName(QStringLiteral("label_24"));
    grid->addWidget(label_23, 3, 2);
    grid->addWidget(label_24, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    details->addLayout(grid);
    vbox->addWidget(frameDetails);

    // The bar is appended below the detail frame. The texts are translated here, in this dialog's
    // context, before being passed in.
    const VehiclePictures::StepBar bar = VehiclePictures::AddStepBar(this, vbox, tr("Previous"), tr("Next"), tr("Cancel"));
    downframe = bar.frame;
    btnPre = bar.pre;
    btnNext = bar.next;
    btnCancel = bar.cancel;

    // Previous and Next are connected signal to signal: a click only re-emits show_pre or
    // show_next, and this dialog does no stepping of its own.
    connect(btnCancel, &QPushButton::clicked, this, &VehicleLiveSnapDetail::on_btnCancel_clicked);
    connect(btnPre, &QPushButton::clicked, this, &VehicleLiveSnapDetail::show_pre);
    connect(btnNext, &QPushButton::clicked, this, &VehicleLiveSnapDetail::show_next);

    // The style sheet names replace the construction names only after the layout is built; nothing
    // above depends on them.
    frameDetails->setObjectName(QStringLiteral("PanelFrame5"));
    frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    Title->setObjectName(QStringLiteral("OptionLabel"));
}

void VehicleLiveSnapDetail::SetRecordInfo(CVehicleRecordLogInfo& record)
{
    // Whatever this call returns, the pictures are decoded from whatever data the record then
    // holds. Empty or undecodable data shows the fallback picture.
    CServiceManager::GetInstance()->VehicleGetRecordPicSingle(record);

    // The width is fixed at 400 and the height follows the aspect ratio. A 1920×1080 snapshot, for
    // example, becomes 400×225 with the grey frame drawn on its edge.
    label_largePic->setPixmap(
        QPixmap::fromImage(VehiclePictures::Framed(record.snapshotPicData, QLatin1String(kLoadFailLivesnapdetail), 400)));
    // The plate picture is scaled to 200 wide in the same way.
    label_littlePic->setPixmap(
        QPixmap::fromImage(VehiclePictures::Framed(record.platePicData, QLatin1String(kNoPlateLivesnapdetail), 200)));

    // The braces fill Fields in declaration order, time through speed. cause stays null, so
    // ShowFields skips it in this dialog.
    VehiclePictures::ShowFields({labelPassingTime, labelChnName, labelPlateNum, labelPlateColor, labelPlateType,
                                 labelVehicleType, labelVehicleColor, labelSpeed},
                                record);
}

void VehicleLiveSnapDetail::on_btnCancel_clicked()
{
    // Closes the dialog with the Rejected result; nothing in the record changes.
    reject();
}
