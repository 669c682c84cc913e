#pragma once
// Details of a whitelist alarm beside the picture table: the snapshot with the face marked, the
// alarm's source and time.
#include <QWidget>
#include "CServiceManager.h"

class QLabel;

class FaceRecordWhiteDetail : public QWidget
{
    Q_OBJECT
public:
    explicit FaceRecordWhiteDetail(QWidget* parent = nullptr);
    ~FaceRecordWhiteDetail() override;

    void ShowRecord(const CFaceAlarmLogInfo& record);

private:
    QLabel* labelPic = nullptr;
    QLabel* oAlarmSrc = nullptr;
    QLabel* oTime = nullptr;
};
