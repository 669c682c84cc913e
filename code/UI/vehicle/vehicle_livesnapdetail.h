#pragma once
// Details of one live plate snapshot: snapshot, plate picture and the record's fields;
// Previous and Next ask the page for the neighbouring snapshot.
#include "dialog_ex.h"
#include "svc_rec_vehicle.h"

class QFrame;
class QLabel;
class QPushButton;

class VehicleLiveSnapDetail : public DialogEx
{
    Q_OBJECT
public:
    explicit VehicleLiveSnapDetail(QWidget* parent = nullptr);

    // Fetches the snapshot into the record, then shows the record.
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
    QLabel* label_6 = nullptr;
    QLabel* label_littlePic = nullptr;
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
    QLabel* labelSpeed = nullptr;
    QLabel* label_23 = nullptr;
    QLabel* label_24 = nullptr;
    QFrame* downframe = nullptr;
    QPushButton* btnPre = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};
