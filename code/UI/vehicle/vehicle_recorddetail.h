#pragma once
// Base of the record detail panes beside the record tables: the title bar, the snapshot shown
// 260 pixels wide with its full-screen view, and the record's texts.
#include <QPixmap>
#include <QWidget>
#include "svc_rec_vehicle.h"
#include "vehicle_pictures.h"

class FacePicFullScreen;
class QFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;

class VehicleRecordDetail : public QWidget
{
    Q_OBJECT
public:
    ~VehicleRecordDetail() override;

    // Fetches the record's pictures into it and shows them with its texts.
    virtual void ShowRecord(CVehicleRecordLogInfo& record) = 0;
    // Empties the shown texts and pictures; the pictures stay for the full-screen buttons.
    virtual void ClearRecord() = 0;

    FacePicFullScreen* FullScreen() const { return picFullScreen; }

protected:
    explicit VehicleRecordDetail(QWidget* parent);

    // The frame filling the pane with the title bar "Details" at its top; the caller adds the
    // rest under it.
    QVBoxLayout* BuildFrame(const QString& title);
    // Fetches and decodes the snapshot into snapshotPic (the failure picture when it does not
    // decode) and shows it framed 260 pixels wide in `label`; true when it decoded.
    bool ShowSnapshot(CVehicleRecordLogInfo& record, QLabel* label);
    // Decodes bytes into `pic` (the failure picture when they do not decode) and shows it framed
    // `width` pixels wide in `label`; true when they decoded.
    static bool ShowPicture(const QByteArray& bytes, QPixmap& pic, QLabel* label, int width);
    void ShowFullScreen(const QPixmap& pic);
    // The record's captioned fields in two grid columns from `row` on: time (over `timeRows`
    // rows), camera, cause (when asked), plate number, colour, type, vehicle type, colour, speed.
    void AddFields(QGridLayout* grid, int row, QWidget* parent, bool cause, int timeRows);
    // Renames the title and the field labels for the style sheet.
    void RenameForStyle();

    FacePicFullScreen* picFullScreen = nullptr;
    QPixmap snapshotPic;
    QFrame* frameTitle = nullptr;
    QLabel* lableTitle = nullptr;
    VehiclePictures::Fields fields;
};
