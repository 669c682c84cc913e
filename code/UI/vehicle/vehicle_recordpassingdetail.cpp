/*
 * Detail pane for one passing record: a snapshot label, a button that shows the snapshot full
 * screen, and a grid of record text labels filled by AddFields. ShowRecord fills the pane from a
 * record, and ClearRecord empties the picture and the texts. The owning query page reparents this
 * pane into its side frame and keeps its minimum width at the 401 pixels set here.
 */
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
    // AddFields creates the text labels in the grid's first row block; ShowRecord and ClearRecord
    // use the same labels through fields.
    AddFields(grid, 0, frame, false, 1);
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    body->addLayout(gridRow);
    body->addStretch(1);
    column->addWidget(frame, 1);

    QMetaObject::connectSlotsByName(this);
    RenameForStyle();
    // Renamed only after connectSlotsByName has run, so on_btnShowOrgPic_clicked stays connected
    // while the style sheet treats the button as btnOk.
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
    // The button remains visible only when ShowSnapshot reports true for this record; otherwise it
    // is hidden until the next record.
    btnShowOrgPic->setVisible(ShowSnapshot(record, labelPic));
    VehiclePictures::ShowFields(fields, record);
}

void VehicleRecordPassingDetail::ClearRecord()
{
    // Clears the picture and every listed text label; the button's visibility stays as the last
    // ShowRecord left it.
    for (QLabel* l : {labelPic, fields.camera, fields.plateNumber, fields.plateColor, fields.plateType, fields.speed,
                      fields.time, fields.vehicleColor, fields.vehicleType})
        l->clear();
}

void VehicleRecordPassingDetail::on_btnShowOrgPic_clicked()
{
    ShowFullScreen(snapshotPic);
}
