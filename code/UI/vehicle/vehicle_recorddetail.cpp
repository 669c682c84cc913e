/*
 * Provides the shared base of the record detail panes. A derived constructor calls BuildFrame to
 * get the column under the title bar, then AddFields to create the captioned value labels in
 * fields, then RenameForStyle. BuildFrame also creates the full-screen viewer that ShowFullScreen
 * uses. ShowPicture decodes bytes into a kept full-size pixmap and shows a framed copy scaled to
 * width; ShowSnapshot first fetches the snapshot into the record.
 */
#include "vehicle_recorddetail.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "face_picfullscreen.h"
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const char* const kLoadFail = ":/pic/status/load_pic_fail_2.png";
constexpr int kSnapshotWidth = 260;
} // namespace

VehicleRecordDetail::VehicleRecordDetail(QWidget* parent) : QWidget(parent)
{
}

VehicleRecordDetail::~VehicleRecordDetail()
{
    // If BuildFrame never ran, picFullScreen is null and deleting it does nothing.
    delete picFullScreen;
}

QVBoxLayout* VehicleRecordDetail::BuildFrame(const QString& title)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frameAll = new QFrame(this);
    frameAll->setObjectName(QStringLiteral("frameAll"));
    frameAll->setFrameShape(QFrame::StyledPanel);
    frameAll->setFrameShadow(QFrame::Raised);
    outer->addWidget(frameAll);
    auto* column = new QVBoxLayout(frameAll);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    frameTitle = new QFrame(frameAll);
    frameTitle->setObjectName(QStringLiteral("frameTitle"));
    frameTitle->setMaximumHeight(29);
    auto* titleRow = new QHBoxLayout(frameTitle);
    titleRow->setContentsMargins(10, 0, 0, 0);
    lableTitle = new QLabel(title, frameTitle);
    lableTitle->setObjectName(QStringLiteral("lableTitle"));
    lableTitle->setMaximumHeight(29);
    titleRow->addWidget(lableTitle);
    titleRow->addStretch(1);
    column->addWidget(frameTitle);
    // The viewer exists only after BuildFrame, so ShowFullScreen depends on it having run.
    picFullScreen = new FacePicFullScreen(this);
    return column;
}

void VehicleRecordDetail::AddFields(QGridLayout* grid, int row, QWidget* parent, bool cause, int timeRows)
{
    // Time spans timeRows rows, and row then advances past them. With row 0 and timeRows 2, camera
    // lands on row 2.
    fields.time = VehiclePictures::AddField(grid, row, 0, parent, tr("Snapshot Time"), "oTime", 0, timeRows);
    row += timeRows;
    fields.camera = VehiclePictures::AddField(grid, row++, 0, parent, tr("Camera Name"), "oName", 0);
    // Without cause, fields.cause stays null, and ShowFields and RenameForStyle skip it.
    if (cause)
        fields.cause = VehiclePictures::AddField(grid, row++, 0, parent, tr("Cause"), "oReason", 0);
    fields.plateNumber = VehiclePictures::AddField(grid, row++, 0, parent, tr("Plate No."), "oNum", 0);
    fields.plateColor = VehiclePictures::AddField(grid, row++, 0, parent, tr("Plate Color"), "oPlateCor", 0);
    fields.plateType = VehiclePictures::AddField(grid, row++, 0, parent, tr("Plate Type"), "oPlateType", 0);
    fields.vehicleType = VehiclePictures::AddField(grid, row++, 0, parent, tr("Vehicle Type"), "oVheicleType", 0);
    fields.vehicleColor = VehiclePictures::AddField(grid, row++, 0, parent, tr("Vehicle Color"), "oVehicleCor", 0);
    // Speed is the last row, so row is not advanced after it.
    fields.speed = VehiclePictures::AddField(grid, row, 0, parent, tr("Speed"), "oSpeed", 0);
}

void VehicleRecordDetail::RenameForStyle()
{
    // Style sheet rules match these names; cause may be null, hence the check in the loop.
    lableTitle->setObjectName(QStringLiteral("OptionLabel"));
    frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    for (QLabel* v : {fields.time, fields.camera, fields.plateNumber, fields.plateColor, fields.plateType,
                      fields.vehicleType, fields.vehicleColor, fields.speed, fields.cause})
        if (v)
            v->setObjectName(QStringLiteral("OptionValueLabel"));
}

bool VehicleRecordDetail::ShowPicture(const QByteArray& bytes, QPixmap& pic, QLabel* label, int width)
{
    QImage image;
    const bool decoded = !bytes.isEmpty() && image.loadFromData(bytes) && image.width() > 0;
    if (!decoded)
        image.load(QLatin1String(kLoadFail));
    // The pixmap keeps the unscaled image for the full-screen view; only the label's copy is
    // scaled and framed.
    pic = QPixmap::fromImage(image);
    // A picture without width (not even the failure picture loads) is shown as nothing.
    QImage shown = VehiclePictures::ScaleToWidth(image, width);
    VehiclePictures::DrawFrame(shown);
    label->setPixmap(QPixmap::fromImage(shown));
    // The result reports whether the bytes decoded, not whether anything was shown.
    return decoded;
}

bool VehicleRecordDetail::ShowSnapshot(CVehicleRecordLogInfo& record, QLabel* label)
{
    // A failed fetch is only logged; ShowPicture still decodes whatever snapshot data the record
    // holds.
    if (CServiceManager::GetInstance()->VehicleGetRecordPicSingle(record) != 0)
        QV_LOG(2, "Get bigpic failed");
    return ShowPicture(record.snapshotPicData, snapshotPic, label, kSnapshotWidth);
}

void VehicleRecordDetail::ShowFullScreen(const QPixmap& pic)
{
    // The viewer receives the full-size pixmap and is shown full screen.
    picFullScreen->SetPixmap(pic);
    picFullScreen->showFullScreen();
}
