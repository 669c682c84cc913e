#include "vehicle_recordpassingdetail.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VehicleRecordPassingDetail::VehicleRecordPassingDetail(QWidget* parent) : VehicleRecordDetail(parent)
{
    setObjectName(QStringLiteral("VehicleRecordPassingDetail"));
    resize(401, 568);
    setWindowTitle(tr("Details"));
    QVBoxLayout* column = BuildFrame(tr("Details"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* body = new QVBoxLayout(frame);
    labelPic = VehiclePictures::PictureLabel(frame, "labelPic");
    labelPic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    body->addWidget(labelPic);
    btnShowOrgPic = new QPushButton(tr("Show Original Snapshot"), frame);
    btnShowOrgPic->setObjectName(QStringLiteral("btnShowOrgPic"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnShowOrgPic);
    buttonRow->addStretch(1);
    body->addLayout(buttonRow);

    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(14);
    fields.time = VehiclePictures::AddField(grid, 0, 0, frame, tr("Snapshot Time"), "oTime", 0);
    fields.camera = VehiclePictures::AddField(grid, 1, 0, frame, tr("Camera Name"), "oName", 0);
    fields.plateNumber = VehiclePictures::AddField(grid, 2, 0, frame, tr("Plate No."), "oNum", 0);
    fields.plateColor = VehiclePictures::AddField(grid, 3, 0, frame, tr("Plate Color"), "oPlateCor", 0);
    fields.plateType = VehiclePictures::AddField(grid, 4, 0, frame, tr("Plate Type"), "oPlateType", 0);
    fields.vehicleType = VehiclePictures::AddField(grid, 5, 0, frame, tr("Vehicle Type"), "oVheicleType", 0);
    fields.vehicleColor = VehiclePictures::AddField(grid, 6, 0, frame, tr("Vehicle Color"), "oVehicleCor", 0);
    fields.speed = VehiclePictures::AddField(grid, 7, 0, frame, tr("Speed"), "oSpeed", 0);
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    body->addLayout(gridRow);
    body->addStretch(1);
    column->addWidget(frame, 1);

    QMetaObject::connectSlotsByName(this);
    RenameForStyle();
    btnShowOrgPic->setObjectName(QStringLiteral("btnOk"));
}

VehicleRecordPassingDetail::~VehicleRecordPassingDetail() = default;

VehicleRecordPassingDetail::Widgets VehicleRecordPassingDetail::widgets() const
{
    return {labelPic, btnShowOrgPic, &fields};
}

void VehicleRecordPassingDetail::ShowRecord(CVehicleRecordLogInfo& record)
{
    btnShowOrgPic->show();
    btnShowOrgPic->setVisible(ShowSnapshot(record, labelPic));
    VehiclePictures::ShowFields(fields, record);
}

void VehicleRecordPassingDetail::ClearRecord()
{
    for (QLabel* l : {labelPic, fields.camera, fields.plateNumber, fields.plateColor, fields.plateType, fields.speed,
                      fields.time, fields.vehicleColor, fields.vehicleType})
        l->clear();
}

void VehicleRecordPassingDetail::on_btnShowOrgPic_clicked()
{
    ShowFullScreen(snapshotPic);
}
