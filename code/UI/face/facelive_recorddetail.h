#pragma once
// Detail of one blacklist face alarm: the face seen beside the member's library photo with the
// similarity, camera, time, personal data and custom attributes; the whole scene full screen.
#include "dialog_ex.h"
#include "svc_rec_face.h"
#include <QPixmap>

class FacePicFullScreen;
class QFrame;
class QLabel;
class QPushButton;

class FaceLiveRecordDetail : public DialogEx
{
    Q_OBJECT
public:
    explicit FaceLiveRecordDetail(QWidget* parent = nullptr);
    ~FaceLiveRecordDetail() override;

    void SetAlarmInfo(const CFaceAlarmLogInfo& info);
    // The name the live page uses.
    void SetAlarm(const CFaceAlarmLogInfo& info) { SetAlarmInfo(info); }
    void PlaceSimilarLabel();

    // The scene of the last fill with the face framed (what "Show Original Snapshot" shows).
    const QPixmap& FullSnapshot() const { return m_pixFull; }

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnShowOrgPic_clicked();
    void on_btnCancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_pSimilarLabel = nullptr;
    FacePicFullScreen* m_pFullScreen = nullptr;
    QPixmap m_pixFull;

    QFrame* frame_3 = nullptr;
    QFrame* frame_4 = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QFrame* frame = nullptr;
    QLabel* snapLabel = nullptr;
    QLabel* libLabel = nullptr;
    QLabel* cameraName = nullptr;
    QLabel* snapTime = nullptr;
    QLabel* oName = nullptr;
    QLabel* oGender = nullptr;
    QLabel* oBirth = nullptr;
    QLabel* oRegion = nullptr;
    QLabel* oIdNo = nullptr;
    QLabel* labelProperty[5] = {};
    QLabel* oProperty[5] = {};
    QFrame* downframe = nullptr;
    QPushButton* btnShowOrgPic = nullptr;
    QPushButton* btnPre = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};
