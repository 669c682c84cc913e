#pragma once
// Blacklist alarm records: alarms of snapshots that matched a blacklist member, filtered by time,
// member name, source, date of birth, gender and ID number, shown four tiles a row.
#include "face_alarmrecordpage.h"
#include <QCheckBox>
#include <QLineEdit>

class FaceRecordBlackDetail;
class QDateEdit;
class QRadioButton;

class FaceRecordBlack : public FaceAlarmRecordPage
{
    Q_OBJECT
public:
    explicit FaceRecordBlack(QWidget* parent = nullptr);
    ~FaceRecordBlack() override;

protected:
    void AppendFilterItems(CAlarmQueryCond& cond) const override;
    FaceShowPictrueWdt* MakeTile(const CFaceAlarmLogInfo& record) override;
    void ShowDetail(const CFaceAlarmLogInfo& record) override;
    TaskThread* NewExport(const QString& path, int count) const override;
    bool IsExport(TaskThread* thread) const override;
    QString ExportCaption() const override;
    QString ExportName() const override;
    QString ExportFilter() const override;
    void ResetFilters() override;

private slots:
    void setNameEnabled_slot();
    void setBirthEnabled_slot();
    void setGenderEnabled_slot();
    void setIdEnabled_slot();

private:
    QCheckBox* oNameChk = nullptr;
    QLineEdit* oNameEdit = nullptr;
    QCheckBox* oBirthChk = nullptr;
    QDateEdit* oBrithEdit = nullptr;
    QCheckBox* oGenderChk = nullptr;
    QRadioButton* oRadioMale = nullptr;
    QRadioButton* oRadioFemale = nullptr;
    QCheckBox* oIdChk = nullptr;
    CustomEdit* oIdEdit = nullptr;
    FaceRecordBlackDetail* oDetailForm = nullptr;
};
