/*
 * Builds the alarm record detail pane on top of VehicleRecordDetail. Under the title bar, a
 * scrollable white area holds the snapshot, the vehicle photo block and the captioned fields,
 * including the cause row. ShowRecord fetches the snapshot and vehicle photo into the record. Each
 * full-screen button shows only when its bytes decoded, and the photo block hides when its fetch
 * fails. ClearRecord empties the labels but keeps the pixmaps.
 */
#include "vehicle_recordalarmdetail.h"
#include "CServiceManager.h"
#include "common_log.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The vehicle photo is shown 160 pixels wide, narrower than the 260-pixel snapshot.
constexpr int kPhotoWidth = 160;

// Puts a button alone in its own row, with a trailing stretch that keeps it at the left.
QPushButton* ButtonRow(QWidget* parent, QVBoxLayout* column, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout;
    row->addWidget(b);
    row->addStretch(1);
    column->addLayout(row);
    return b;
}
} // namespace

VehicleRecordAlarmDetail::VehicleRecordAlarmDetail(QWidget* parent) : VehicleRecordDetail(parent)
{
    setObjectName(QStringLiteral("VehicleRecordAlarmDetail"));
    resize(367, 597);
    // BuildFrame creates the outer layout, the title bar and the full-screen viewer, and returns
    // the column that holds everything added below.
    QVBoxLayout* column = BuildFrame(tr("Details"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* frameBox = new QVBoxLayout(frame);
    frameBox->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(frame);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAutoFillBackground(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background-color:#FFFFFF;}"));
    // There is no horizontal scrolling. Resizable contents follow the viewport's width, so only
    // height beyond the pane scrolls.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scrollArea->setWidgetResizable(true);
    // Created without a parent; setWidget below reparents it into the scroll area.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("QWidget#scrollAreaWidgetContents{background-color:#FFFFFF;}"));
    auto* body = new QVBoxLayout(contents);
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(10);

    auto* frame_2 = new QFrame(contents);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    auto* snapBox = new QVBoxLayout(frame_2);
    snapBox->setContentsMargins(0, 0, 0, 0);
    snapBox->setSpacing(0);
    labelPic = VehiclePictures::PictureLabel(frame_2, "labelPic");
    snapBox->addWidget(labelPic);
    btnShowOrgSnap = ButtonRow(frame_2, snapBox, tr("Show Original Snapshot"), "btnShowOrgSnap");
    body->addWidget(frame_2);

    frameConPic = new QFrame(contents);
    frameConPic->setObjectName(QStringLiteral("frameConPic"));
    auto* photoBox = new QVBoxLayout(frameConPic);
    photoBox->setContentsMargins(0, 0, 0, 0);
    photoBox->setSpacing(0);
    auto* label = VehiclePictures::PictureLabel(frameConPic, "label");
    label->setText(tr("Vehicle Photo"));
    photoBox->addWidget(label);
    oConPic = VehiclePictures::PictureLabel(frameConPic, "oConPic");
    photoBox->addWidget(oConPic);
    btnShowOrgVeh = ButtonRow(frameConPic, photoBox, tr("Show Vehicle Photo"), "btnShowOrgVeh");
    body->addWidget(frameConPic);

    auto* gridRow = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(14);
    // Starts the fields at row 0 with the cause row and a two-row time field. Time takes rows 0–1,
    // camera 2, cause 3, plate number 4, and so on down to speed at row 9.
    AddFields(grid, 0, contents, true, 2);
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    body->addLayout(gridRow);
    body->addSpacing(7);
    // The final stretch keeps the content at the top when the pane is taller.
    body->addStretch(1);
    scrollArea->setWidget(contents);
    frameBox->addWidget(scrollArea);
    column->addWidget(frame, 1);

    // Connects the two on_..._clicked slots by the buttons' current object names. This must run
    // before they are renamed to "btnOk" below, which would no longer match. The connections stay
    // after the rename.
    QMetaObject::connectSlotsByName(this);
    // The photo block and both buttons stay hidden until a record is shown.
    frameConPic->hide();
    RenameForStyle();
    oConPic->setObjectName(QStringLiteral("OptionValueLabel"));
    btnShowOrgSnap->setObjectName(QStringLiteral("btnOk"));
    btnShowOrgVeh->setObjectName(QStringLiteral("btnOk"));
    btnShowOrgSnap->hide();
    btnShowOrgVeh->hide();
}

VehicleRecordAlarmDetail::~VehicleRecordAlarmDetail() = default;

VehicleRecordAlarmDetail::Widgets VehicleRecordAlarmDetail::widgets() const
{
    return {labelPic, btnShowOrgSnap, frameConPic, oConPic, btnShowOrgVeh, &fields};
}

void VehicleRecordAlarmDetail::ShowRecord(CVehicleRecordLogInfo& record)
{
    btnShowOrgSnap->show();
    btnShowOrgVeh->show();
    // The snapshot button shows only when the snapshot bytes decoded; otherwise the failure
    // picture is shown without it.
    btnShowOrgSnap->setVisible(ShowSnapshot(record, labelPic));
    // A nonzero return counts as a failed fetch: the photo block and its button are hidden.
    if (CServiceManager::GetInstance()->VehicleGetConPicSingle(record) != 0) {
        frameConPic->hide();
        btnShowOrgVeh->hide();
        QV_LOG(2, "Get conpic failed");
    } else {
        // vehiclePic keeps the decoded photo, or the failure picture, at full size for the
        // full-screen view.
        btnShowOrgVeh->setVisible(ShowPicture(record.vehiclePicData, vehiclePic, oConPic, kPhotoWidth));
        frameConPic->show();
    }
    VehiclePictures::ShowFields(fields, record);
}

void VehicleRecordAlarmDetail::ClearRecord()
{
    // These labels are all created by AddFields with cause set, so none is null here. The snapshot
    // and vehicle pixmaps are left as they are.
    for (QLabel* l : {labelPic, oConPic, fields.camera, fields.plateNumber, fields.plateColor, fields.plateType,
                      fields.cause, fields.speed, fields.time, fields.vehicleColor, fields.vehicleType})
        l->clear();
}

void VehicleRecordAlarmDetail::on_btnShowOrgSnap_clicked()
{
    // Shows the snapshot pixmap kept by the last ShowRecord.
    ShowFullScreen(snapshotPic);
}

void VehicleRecordAlarmDetail::on_btnShowOrgVeh_clicked()
{
    ShowFullScreen(vehiclePic);
}
