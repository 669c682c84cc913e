/*
 * Makes the alarm records page: VehicleRecordQuery set to VEHICLE_RECORD_ALARM, with a
 * VehicleRecordAlarmDetail pane. Each slot here only forwards to the base method with the same
 * purpose.
 */
#include "vehicle_recordalarm.h"
#include "vehicle_recordalarmdetail.h"

VehicleRecordAlarm::VehicleRecordAlarm(QWidget* parent)
    : VehicleRecordQuery(parent, VEHICLE_RECORD_ALARM, "VehicleRecordAlarm", new VehicleRecordAlarmDetail)
{
    // Auto-connects the on_<name>_<signal> slots declared in this class to children with matching
    // object names. It runs before FinishSetup.
    QMetaObject::connectSlotsByName(this);
    FinishSetup();
}

VehicleRecordAlarm::~VehicleRecordAlarm() = default;

// The column is ignored: a click on any cell of a row shows that row's record.
void VehicleRecordAlarm::OnCellClicked(int row, int)
{
    ShowCellRecord(row);
}

void VehicleRecordAlarm::on_btnToday_clicked()
{
    CheckQuickButton(widgets().btnToday);
}

void VehicleRecordAlarm::on_btnLast7Days_clicked()
{
    CheckQuickButton(widgets().btnLast7Days);
}

void VehicleRecordAlarm::on_btnLast1Month_clicked()
{
    CheckQuickButton(widgets().btnLast1Month);
}

void VehicleRecordAlarm::on_btnShow_clicked()
{
    ToggleDetail();
}

void VehicleRecordAlarm::setCurrentPage()
{
    PageEdited();
}

void VehicleRecordAlarm::OnPerPageChanged(int)
{
    PerPageChanged();
}

void VehicleRecordAlarm::on_homeBtn_clicked()
{
    FirstPage();
}

void VehicleRecordAlarm::on_prevBtn_clicked()
{
    PrevPage();
}

void VehicleRecordAlarm::on_nextBtn_clicked()
{
    NextPage();
}

void VehicleRecordAlarm::on_lastBtn_clicked()
{
    LastPage();
}

void VehicleRecordAlarm::on_queryBtn_clicked()
{
    QueryRecords();
}

void VehicleRecordAlarm::on_resetBtn_clicked()
{
    ResetAndQuery();
}

void VehicleRecordAlarm::on_exportBtn_clicked()
{
    ExportRecords();
}
