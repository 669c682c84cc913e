#pragma once
// Whitelist alarm records: alarms of snapshots that matched a whitelist member, filtered by time
// and source, shown eight tiles a row.
#include "face_alarmrecordpage.h"

class FaceRecordWhiteDetail;

class FaceRecordWhite : public FaceAlarmRecordPage
{
    Q_OBJECT
public:
    explicit FaceRecordWhite(QWidget* parent = nullptr);
    ~FaceRecordWhite() override;

protected:
    void AppendFilterItems(CAlarmQueryCond& cond) const override;
    FaceShowPictrueWdt* MakeTile(const CFaceAlarmLogInfo& record) override;
    void ShowDetail(const CFaceAlarmLogInfo& record) override;
    TaskThread* NewExport(const QString& path, int count) const override;
    bool IsExport(TaskThread* thread) const override;
    QString ExportCaption() const override;
    QString ExportName() const override;
    QString ExportFilter() const override;

private:
    FaceRecordWhiteDetail* oDetailForm = nullptr;
};
