#pragma once
// Details of a blacklist alarm beside the picture table: the snapshot with the face marked, the
// member's data with up to five custom attributes, and the alarm's source, time and similarity.
#include <QWidget>
#include "CServiceManager.h"

class QLabel;

class FaceRecordBlackDetail : public QWidget
{
    Q_OBJECT
public:
    explicit FaceRecordBlackDetail(QWidget* parent = nullptr);
    ~FaceRecordBlackDetail() override;

    void ShowRecord(const CFaceAlarmLogInfo& record);

private:
    QLabel* labelPic = nullptr;
    QLabel* oName = nullptr;
    QLabel* oGender = nullptr;
    QLabel* oBirth = nullptr;
    QLabel* oOrigo = nullptr;
    QLabel* oId = nullptr;
    QLabel* labelProperty[5] = {};
    QLabel* oProperty[5] = {};
    QLabel* oAlarmSrc = nullptr;
    QLabel* oTime = nullptr;
    QLabel* oSimilar = nullptr;
};
