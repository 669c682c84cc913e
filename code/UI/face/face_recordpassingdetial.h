#pragma once
// Details of a pass-through record beside the picture table: the snapshot 380 pixels wide with
// the face marked, source and time, and the full-size snapshot on demand.
#include <QPixmap>
#include <QWidget>
#include "CServiceManager.h"

class FacePicFullScreen;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FaceRecordPassingDetial : public QWidget
{
    Q_OBJECT
public:
    explicit FaceRecordPassingDetial(QWidget* parent = nullptr);
    ~FaceRecordPassingDetial() override;

    // Fetches the record's snapshot into the record itself and shows it.
    void ShowRecord(CFaceAlarmLogInfo& record);

private slots:
    void on_btnShowOrgPic_clicked();

private:
    QFrame* frame = nullptr;
    QLabel* labelPic = nullptr;
    QLabel* label = nullptr;
    QLineEdit* oAlarmSrc = nullptr;
    QLineEdit* oTime = nullptr;
    QPushButton* btnShowOrgPic = nullptr;
    FacePicFullScreen* fullScreen = nullptr;
    QPixmap orgPicture;
};
