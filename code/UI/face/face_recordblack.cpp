/*
 * Fills in the blacklist variant of the shared alarm record page. The constructor adds name,
 * date-of-birth, gender and ID filters to the base page's filter grid, and a blacklist detail form
 * to its detail frame. Each filter editor starts disabled, and its checkbox switches it on through
 * one of the four enable slots. The overrides then supply what the shared page leaves open: the
 * extra query items, the tile for one record, the detail display, the export thread and its
 * captions, and the reset of the extra filters.
 */
#include "face_recordblack.h"
#include "CCommonUtil.h"
#include "common_num_to_string.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "face_exportbrecordthread.h"
#include "face_libform.h"
#include "face_recordblackdetail.h"
#include "face_recordpicture.h"
#include "face_showpictruewdt.h"
#include "pic_tablewidget.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

FaceRecordBlack::FaceRecordBlack(QWidget* parent) : FaceAlarmRecordPage(parent, "909", 4)
{
    setObjectName(QStringLiteral("FaceRecordBlack"));
    resize(1073, 641);
    // The new filter widgets take the same parent as the base page's time checkbox, so they sit in
    // the same filter frame as the base filters they share the grid with.
    QWidget* frame = oTimeChk->parentWidget();
    oNameChk = new QCheckBox(tr("Name"), frame);
    oNameChk->setObjectName(QStringLiteral("oNameChk"));
    oNameEdit = new QLineEdit(frame);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    oBirthChk = new QCheckBox(tr("Date of Birth"), frame);
    oBirthChk->setObjectName(QStringLiteral("oBirthChk"));
    oBrithEdit = new QDateEdit(frame);
    oBrithEdit->setObjectName(QStringLiteral("oBrithEdit"));
    TypedTimeFilter::Install(oBrithEdit);
    oBrithEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    oBrithEdit->setCalendarPopup(true);
    oGenderChk = new QCheckBox(tr("Gender"), frame);
    oGenderChk->setObjectName(QStringLiteral("oGenderChk"));
    oRadioMale = new QRadioButton(tr("Male"), frame);
    oRadioMale->setObjectName(QStringLiteral("oRadioMale"));
    // Male starts checked, so ticking the gender filter without touching the radios filters on
    // male.
    oRadioMale->setChecked(true);
    oRadioFemale = new QRadioButton(tr("Female"), frame);
    oRadioFemale->setObjectName(QStringLiteral("oRadioFemale"));
    auto* genders = new QHBoxLayout;
    genders->addWidget(oRadioMale);
    genders->addWidget(oRadioFemale);
    genders->addStretch(1);
    oIdChk = new QCheckBox(tr("ID No."), frame);
    oIdChk->setObjectName(QStringLiteral("oIdChk"));
    oIdEdit = new CustomEdit(frame);
    oIdEdit->setObjectName(QStringLiteral("oIdEdit"));
    for (QWidget* w : std::initializer_list<QWidget*>{oNameEdit, oBrithEdit, oIdEdit})
        w->setFixedWidth(160);
    // Each editor stays disabled until its checkbox is ticked; the stateChanged connections at the
    // end of the constructor keep the two in step.
    for (QWidget* w : std::initializer_list<QWidget*>{oNameEdit, oBrithEdit, oRadioMale, oRadioFemale, oIdEdit})
        w->setEnabled(false);
    // Row 1 holds name, alarm source and birth date. Row 2 holds gender, ID number and the base
    // page's search buttons, which span the last two columns.
    filterGrid->addWidget(oNameChk, 1, 0);
    filterGrid->addWidget(oNameEdit, 1, 1);
    filterGrid->addWidget(oAlarmSrcChk, 1, 2);
    filterGrid->addWidget(oAlarmSrcEdit, 1, 3);
    filterGrid->addWidget(oBirthChk, 1, 4);
    filterGrid->addWidget(oBrithEdit, 1, 5);
    filterGrid->addWidget(oGenderChk, 2, 0);
    filterGrid->addLayout(genders, 2, 1);
    filterGrid->addWidget(oIdChk, 2, 2);
    filterGrid->addWidget(oIdEdit, 2, 3);
    filterGrid->addLayout(searchRow, 2, 4, 1, 2);
    oDetailForm = new FaceRecordBlackDetail(frameDetail);
    oDetailForm->setObjectName(QStringLiteral("oDetailForm"));
    detailLayout->addWidget(oDetailForm);
    FinishConstruction();
    downframe->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    // All four checkboxes are connected only after construction is finished, so the radios and
    // editors keep their initial disabled state until the user ticks something.
    connect(oNameChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setNameEnabled_slot);
    connect(oBirthChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setBirthEnabled_slot);
    connect(oGenderChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setGenderEnabled_slot);
    connect(oIdChk, &QCheckBox::stateChanged, this, &FaceRecordBlack::setIdEnabled_slot);
}

FaceRecordBlack::~FaceRecordBlack() = default;

// A filter adds an item only when its checkbox is ticked. Name and ID also need non-empty text,
// while birth date and gender always have a value. The items are appended in the order name,
// source, birth date, gender, ID.
void FaceRecordBlack::AppendFilterItems(CAlarmQueryCond& cond) const
{
    if (oNameChk->isChecked() && !oNameEdit->text().isEmpty())
        AddItem(cond, 11, 5, oNameEdit->text().toStdString());
    AppendSourceItem(cond);
    // The date goes out without zero padding, unlike the yyyy/MM/dd the edit displays; 5 March
    // 1990 is sent as "1990/3/5".
    if (oBirthChk->isChecked())
        AddItem(cond, 14, 5, oBrithEdit->date().toString(QStringLiteral("yyyy/M/d")).toStdString());
    // Gender is sent as 1 when Male is checked and 0 when Female is checked.
    if (oGenderChk->isChecked())
        AddItem(cond, 13, 0, NumToString<int>(oRadioMale->isChecked() ? 1 : 0));
    if (oIdChk->isChecked() && !oIdEdit->text().isEmpty())
        AddItem(cond, 12, 5, oIdEdit->text().toStdString());
}

// The tile carries the alarm id for click lookups. It shows the snapshot face beside the member's
// photo, with the member's name, gender and similarity painted onto the photo copy.
FaceShowPictrueWdt* FaceRecordBlack::MakeTile(const CFaceAlarmLogInfo& record)
{
    auto* tile = new FaceShowPictrueWdt(record.alarmId, false, tableWidget);
    const CFaceInfo& m = record.member;
    QPixmap photo = FaceRecordPicture::TilePicture(m.baPicData);
    {
        // Name, gender and similarity on a dark band along the photo's bottom edge.
        QPainter p(&photo);
        const int w = photo.width();
        const int h = photo.height();
        // The band is 30 px high with alpha 150; the text uses its upper 20 px, so a photo 270 px
        // high gets the band on rows 240 to 269 and the text centred in rows 240 to 259.
        p.fillRect(QRect(0, h - 30, w, 30), QColor(0, 0, 0, 150));
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        // Produces text such as "Name (Male) 87%": the first arg fills %1 and %2 together, the
        // second fills %3.
        p.drawText(QRect(0, h - 30, w, 20), Qt::AlignCenter | Qt::TextSingleLine,
                   QStringLiteral("%1 (%2) %3%")
                       .arg(QString::fromStdString(m.strName), FaceLibForm::GenderText(m.nGender != 0))
                       .arg(record.similarity));
    }
    // The painter's scope has ended by this point, so the band is finished before the photo is
    // handed to the tile.
    tile->SetPicSize(FaceRecordPicture::kTileW, FaceRecordPicture::kTileH);
    // The tile gets two pictures, the record's face first and the member photo second, and two
    // captions, the ID number and the alarm's local time.
    tile->SetContent({FaceRecordPicture::TileFace(record), photo},
                     {QString::fromStdString(m.strIdNo),
                      QString::fromStdString(CCommonUtil::GetLocalTimeString(record.alarmTime))});
    FitTile(tile);
    return tile;
}

void FaceRecordBlack::ShowDetail(const CFaceAlarmLogInfo& record)
{
    oDetailForm->ShowRecord(record);
}

TaskThread* FaceRecordBlack::NewExport(const QString& path, int count) const
{
    return new ExportBRecordThread(path, count);
}

// Tells this page's own export threads apart from any other task that reports a result.
bool FaceRecordBlack::IsExport(TaskThread* thread) const
{
    return qobject_cast<ExportBRecordThread*>(thread) != nullptr;
}

QString FaceRecordBlack::ExportCaption() const
{
    return tr("Export Alarm Records");
}

QString FaceRecordBlack::ExportName() const
{
    return tr("Alarm Records(Blacklist)");
}

QString FaceRecordBlack::ExportFilter() const
{
    return tr("Alarm Records(*.csv)");
}

// The base filters are reset first. Unticking each checkbox fires stateChanged, which disables its
// editor again; a box that was already unticked emits nothing.
void FaceRecordBlack::ResetFilters()
{
    FaceAlarmRecordPage::ResetFilters();
    for (QCheckBox* c : {oNameChk, oBirthChk, oGenderChk, oIdChk})
        c->setChecked(false);
    // Only the name and ID texts are cleared; the birth date and the gender choice stay as they
    // were, disabled.
    oNameEdit->clear();
    oIdEdit->clear();
}

// Each enable slot reads the checkbox state rather than the signal's argument, so the editor
// always matches the box.
void FaceRecordBlack::setNameEnabled_slot()
{
    oNameEdit->setEnabled(oNameChk->isChecked());
}

void FaceRecordBlack::setBirthEnabled_slot()
{
    oBrithEdit->setEnabled(oBirthChk->isChecked());
}

void FaceRecordBlack::setGenderEnabled_slot()
{
    oRadioMale->setEnabled(oGenderChk->isChecked());
    oRadioFemale->setEnabled(oGenderChk->isChecked());
}

void FaceRecordBlack::setIdEnabled_slot()
{
    oIdEdit->setEnabled(oIdChk->isChecked());
}
