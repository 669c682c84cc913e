#pragma once
// Detail of one face snapshot: the scene with the face framed in red, the face beside it, the
// camera and the time. Previous and Next ask the owner to fill it with another snapshot.
#include "dialog_ex.h"
#include "svc_rec_face.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FaceLiveSnapDetail : public DialogEx
{
    Q_OBJECT
public:
    explicit FaceLiveSnapDetail(QWidget* parent = nullptr);
    ~FaceLiveSnapDetail() override;

    void SetSnapInfo(const CFaceSnapLogInfo& info);
    // The name the live page uses.
    void SetSnap(const CFaceSnapLogInfo& info) { SetSnapInfo(info); }

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnCancel_clicked();

private:
    QLabel* label_largePicInfo = nullptr;
    QLabel* label_largePic = nullptr;
    QFrame* frameSnapInfo = nullptr;
    QLabel* label_littleInfo = nullptr;
    QLabel* label_littlePic = nullptr;
    QFrame* frameDetails = nullptr;
    QFrame* frameTitle = nullptr;
    QLabel* label_SnapInfo = nullptr;
    QLabel* label_SnapCamera = nullptr;
    QLineEdit* label_SnapCameraData = nullptr;
    QLabel* label_SnapTime = nullptr;
    QLineEdit* label_SnapTimeData = nullptr;
    QFrame* downframe = nullptr;
    QPushButton* btnPre = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};
