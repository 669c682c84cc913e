#pragma once
// Comparison card of the face live page: the face a camera took beside the matched member's
// photo with the similarity (blacklist) or beside the scene (whitelist), and its details.
#include <QWidget>
#include "svc_rec_face.h"

class FaceLiveRecordDetail;
class FaceLiveSnapDetail;
class QFrame;
class QLabel;
class QPushButton;

class FacePicShow : public QWidget
{
    Q_OBJECT
public:
    explicit FacePicShow(QWidget* parent = nullptr);
    ~FacePicShow() override;

    void SetAlarm(const CFaceAlarmLogInfo& alarm);
    // Similarity text over the bottom of the card, 10 pixels from the sides, 30 above the bottom.
    void ShowSimilarity();
    static void AlarmToSnap(const CFaceAlarmLogInfo& alarm, CFaceSnapLogInfo& snap);

    const CFaceAlarmLogInfo& Alarm() const { return m_oAlarmInfo; }

signals:
    void show_pre();
    void show_next();
    void refreshDetail();

private slots:
    void on_btnAlarmDetail_clicked();
    void OnRefreshDetail();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CFaceAlarmLogInfo m_oAlarmInfo;
    QFrame* frame = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* btnAlarmDetail = nullptr;
    QLabel* labelSnapPic = nullptr;
    QLabel* labelStandarPic = nullptr;
    QLabel* m_pSimilarLabel = nullptr;
    FaceLiveSnapDetail* m_pSnapDetail = nullptr;
    FaceLiveRecordDetail* m_pRecordDetail = nullptr;
};
