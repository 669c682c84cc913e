#pragma once
// Detail pane of a vehicle passing record: snapshot and the record's texts.
#include "vehicle_recorddetail.h"
#include <QLabel>

class QPushButton;

class VehicleRecordPassingDetail : public VehicleRecordDetail
{
    Q_OBJECT
public:
    explicit VehicleRecordPassingDetail(QWidget* parent = nullptr);
    ~VehicleRecordPassingDetail() override;

    void ShowRecord(CVehicleRecordLogInfo& record) override;
    void ClearRecord() override;

    // The pane's widgets, for its owner's checks.
    struct Widgets
    {
        QLabel* labelPic = nullptr;
        QPushButton* btnShowOrgPic = nullptr;
        const VehiclePictures::Fields* fields = nullptr;
    };
    Widgets widgets() const;

private slots:
    void on_btnShowOrgPic_clicked();

private:
    QLabel* labelPic = nullptr;
    QPushButton* btnShowOrgPic = nullptr;
};
