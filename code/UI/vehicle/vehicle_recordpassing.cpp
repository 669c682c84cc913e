/*
 * Passing-record page: it hands the passing record type and a new passing detail pane to the
 * shared record query base, and each of its slots forwards to one base method. Slots are matched
 * to the base's widgets by object name, and the base's later setup also wires the table click,
 * page edit and per-page box to OnCellClicked, setCurrentPage and OnPerPageChanged.
 */
#include "vehicle_recordpassing.h"
#include "vehicle_recordpassingdetail.h"

VehicleRecordPassing::VehicleRecordPassing(QWidget* parent)
    : VehicleRecordQuery(parent, VEHICLE_RECORD_PASSING, "VehicleRecordPassing", new VehicleRecordPassingDetail)
{
    // Must run before FinishSetup, because that call renames queryBtn, resetBtn and btnShow to
    // style names; connected afterwards, on_queryBtn_clicked and the like would match nothing.
    QMetaObject::connectSlotsByName(this);
    FinishSetup();
}

VehicleRecordPassing::~VehicleRecordPassing() = default;

void VehicleRecordPassing::OnCellClicked(int row, int)
{
    ShowCellRecord(row);
}

void VehicleRecordPassing::on_btnToday_clicked()
{
    // The base's event filter has already applied the time range on the mouse press; this click
    // only leaves this button checked and the other two unchecked.
    CheckQuickButton(widgets().btnToday);
}

void VehicleRecordPassing::on_btnLast7Days_clicked()
{
    CheckQuickButton(widgets().btnLast7Days);
}

void VehicleRecordPassing::on_btnLast1Month_clicked()
{
    CheckQuickButton(widgets().btnLast1Month);
}

void VehicleRecordPassing::on_btnShow_clicked()
{
    ToggleDetail();
}

void VehicleRecordPassing::setCurrentPage()
{
    PageEdited();
}

void VehicleRecordPassing::OnPerPageChanged(int)
{
    PerPageChanged();
}

void VehicleRecordPassing::on_homeBtn_clicked()
{
    FirstPage();
}

void VehicleRecordPassing::on_prevBtn_clicked()
{
    PrevPage();
}

void VehicleRecordPassing::on_nextBtn_clicked()
{
    NextPage();
}

void VehicleRecordPassing::on_lastBtn_clicked()
{
    LastPage();
}

void VehicleRecordPassing::on_queryBtn_clicked()
{
    QueryRecords();
}

void VehicleRecordPassing::on_resetBtn_clicked()
{
    ResetAndQuery();
}

void VehicleRecordPassing::on_exportBtn_clicked()
{
    ExportRecords();
}
