/*
 * Supplies the whitelist specifics to FaceAlarmRecordPage. These are the source filter placed in
 * the inherited filter grid, tiles of the face picture captioned with the alarm time, the
 * whitelist detail form, and the CSV export thread with its dialog texts.
 */
#include "face_recordwhite.h"
#include "CCommonUtil.h"
#include "face_exportwrecordthread.h"
#include "face_recordpicture.h"
#include "face_recordwhitedetail.h"
#include "face_showpictruewdt.h"
#include "pic_tablewidget.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

FaceRecordWhite::FaceRecordWhite(QWidget* parent) : FaceAlarmRecordPage(parent, "911", 8)
{
    setObjectName(QStringLiteral("FaceRecordWhite"));
    resize(995, 497);
    // The filter widgets and searchRow are inherited members, and only their place in row 1 of the
    // grid is chosen here. The detail form is added before FinishConstruction is called.
    filterGrid->addWidget(oAlarmSrcChk, 1, 0);
    filterGrid->addWidget(oAlarmSrcEdit, 1, 1);
    filterGrid->addLayout(searchRow, 1, 4, 1, 2);
    oDetailForm = new FaceRecordWhiteDetail(frameDetail);
    oDetailForm->setObjectName(QStringLiteral("oDetailForm"));
    detailLayout->addWidget(oDetailForm);
    FinishConstruction();
    downframe->setObjectName(QStringLiteral("PanelBackgroud"));
}

FaceRecordWhite::~FaceRecordWhite() = default;

void FaceRecordWhite::AppendFilterItems(CAlarmQueryCond& cond) const
{
    AppendSourceItem(cond);
}

FaceShowPictrueWdt* FaceRecordWhite::MakeTile(const CFaceAlarmLogInfo& record)
{
    auto* tile = new FaceShowPictrueWdt(record.alarmId, false, tableWidget);
    tile->SetPicSize(FaceRecordPicture::kTileW, FaceRecordPicture::kTileH);
    // The tile shows the face from TileFace, scaled to the 154 x 186 size set just above,
    // captioned with the alarm's local time.
    tile->SetContent({FaceRecordPicture::TileFace(record)},
                     {QString::fromStdString(CCommonUtil::GetLocalTimeString(record.alarmTime))});
    FitTile(tile);
    return tile;
}

void FaceRecordWhite::ShowDetail(const CFaceAlarmLogInfo& record)
{
    oDetailForm->ShowRecord(record);
}

TaskThread* FaceRecordWhite::NewExport(const QString& path, int count) const
{
    return new ExportWRecordThread(path, count);
}

bool FaceRecordWhite::IsExport(TaskThread* thread) const
{
    // True only for export threads of this page's type, so results of other tasks are not handled
    // as an export.
    return qobject_cast<ExportWRecordThread*>(thread) != nullptr;
}

QString FaceRecordWhite::ExportCaption() const
{
    return tr("Export Alarm Records");
}

QString FaceRecordWhite::ExportName() const
{
    return tr("Alarm Records(Whitelist)");
}

QString FaceRecordWhite::ExportFilter() const
{
    return tr("Alarm Records(*.csv)");
}
