#pragma once
// Details of one live plate alarm: snapshot, plate picture, vehicle photo and the alarm's
// fields; Previous and Next ask the page for the neighbouring alarm.
#include "dialog_ex.h"
#include "svc_rec_vehicle.h"

class QFrame;
class QLabel;
class QPushButton;

class VehicleLiveAlarmDetail : public DialogEx
{
    Q_OBJECT
public:
    explicit VehicleLiveAlarmDetail(QWidget* parent = nullptr);

    // Fetches the vehicle photo into the record, then shows the record (its snapshot must be in it).
    void SetRecordInfo(CVehicleRecordLogInfo& record);
    void ShowRecord(CVehicleRecordLogInfo& record) { SetRecordInfo(record); }

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnCancel_clicked();

public:
    QLabel* label_4 = nullptr;
    QLabel* label_largePic = nullptr;
    QFrame* frameconPic = nullptr;
    QLabel* label = nullptr;
    QLabel* label_littlePic = nullptr;
    QFrame* frameVehiclePic = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_lConPic = nullptr;
    QFrame* frameDetails = nullptr;
    QFrame* frameTitle = nullptr;
    QLabel* Title = nullptr;
    QLabel* labelPassingTime = nullptr;
    QLabel* labelChnName = nullptr;
    QLabel* labelPlateNum = nullptr;
    QLabel* labelPlateColor = nullptr;
    QLabel* labelPlateType = nullptr;
    QLabel* labelVehicleType = nullptr;
    QLabel* labelVehicleColor = nullptr;
    QLabel* labelCause = nullptr;
    QLabel* labelSpeed = nullptr;
    QFrame* downframe = nullptr;
    QPushButton* btnPre = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};
