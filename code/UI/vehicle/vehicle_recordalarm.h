#pragma once
// The vehicle alarm records page: search, pages, the detail of a row and the export.
#include "vehicle_recordquery.h"

class VehicleRecordAlarm : public VehicleRecordQuery
{
    Q_OBJECT
public:
    explicit VehicleRecordAlarm(QWidget* parent = nullptr);
    ~VehicleRecordAlarm() override;

public slots:
    void OnCellClicked(int row, int column);

private slots:
    void on_btnToday_clicked();
    void on_btnLast7Days_clicked();
    void on_btnLast1Month_clicked();
    void on_btnShow_clicked();
    void setCurrentPage();
    void OnPerPageChanged(int index);
    void on_homeBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_queryBtn_clicked();
    void on_resetBtn_clicked();
    void on_exportBtn_clicked();
};
