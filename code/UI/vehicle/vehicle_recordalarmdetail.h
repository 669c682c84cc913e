#pragma once
// Detail pane of a vehicle alarm record: snapshot, vehicle photo and the record's texts.
#include "vehicle_recorddetail.h"
#include <QFrame>
#include <QLabel>

class QPushButton;

class VehicleRecordAlarmDetail : public VehicleRecordDetail
{
    Q_OBJECT
public:
    explicit VehicleRecordAlarmDetail(QWidget* parent = nullptr);
    ~VehicleRecordAlarmDetail() override;

    void ShowRecord(CVehicleRecordLogInfo& record) override;
    void ClearRecord() override;

    // The pane's widgets, for its owner's checks.
    struct Widgets
    {
        QLabel* labelPic = nullptr;
        QPushButton* btnShowOrgSnap = nullptr;
        QFrame* frameConPic = nullptr;
        QLabel* oConPic = nullptr;
        QPushButton* btnShowOrgVeh = nullptr;
        const VehiclePictures::Fields* fields = nullptr;
    };
    Widgets widgets() const;

private slots:
    void on_btnShowOrgSnap_clicked();
    void on_btnShowOrgVeh_clicked();

private:
    QPixmap vehiclePic;
    QLabel* labelPic = nullptr;
    QPushButton* btnShowOrgSnap = nullptr;
    QFrame* frameConPic = nullptr;
    QLabel* oConPic = nullptr;
    QPushButton* btnShowOrgVeh = nullptr;
};
