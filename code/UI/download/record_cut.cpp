/*
 * Builds and runs the Clip dialog. The constructor builds the form, puts the channel name and the
 * given range into the two time editors, and checks the speed radio that matches the saved
 * setting. On OK the edited range is checked and one download is started through CServiceManager.
 * The speed is saved only after that start succeeds, and then the dialog accepts.
 */
#include "record_cut.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "download_rows.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "CCommonUtil.h"
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Passes kind through to PopMsg unchanged; this file uses 1 for the time-order warning and 0 for
// service errors.
void showMsg(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text));
}
} // namespace

RecordCut::RecordCut(CHN_ID chn, N_TIME_T begin, N_TIME_T end, int source, int recordType, QWidget* parent)
    : DialogEx(parent)
    , ui(new Form)
    , m_chnId(chn)
    , m_source(source)
    , m_recordType(recordType)
{
    BuildForm();
    // Clears only the context-help flag and keeps every other window flag already set.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    CChannelBean c;
    // The name is set only when the lookup returns 0; on any other result the read-only field
    // stays empty and the dialog still opens.
    if (CServiceManager::GetInstance()->GetChnInfo(chn, c) == 0)
        ui->oCameraName->setText(QString::fromStdString(c.name));
    // Times go out as local-time text and back through fromString, so fmt must match the layout
    // GetLocalTimeString produces; a mismatch yields an invalid QDateTime in the editor.
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    ui->oStartTime->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(begin)), fmt));
    ui->oEndTime->setDateTime(QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(end)), fmt));
    ui->oStartTime->setObjectName(QStringLiteral("PopupDateTimeEdit"));
    ui->oEndTime->setObjectName(QStringLiteral("PopupDateTimeEdit"));
    ui->btnOk->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ui->btnOk, &QPushButton::clicked, this, &RecordCut::onBtnOkClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &RecordCut::onBtnCancelClicked);

    // Loads the record settings once; nDownloadSpeed picks the initial radio, and the same struct
    // is later handed to SaveDownloadSpeed.
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &m_recordParam);
    // Top stays hidden but can still be checked: a saved code of 2 checks it, and onBtnOkClicked
    // then reads 2 back.
    ui->oInstant->hide();
    // Maps 0 to Normal and 2 to Top; every other value, for example 1 or 5, checks High.
    const int code = m_recordParam.nDownloadSpeed;
    (code == 0 ? ui->oLow : code == 2 ? ui->oInstant : ui->oHigh)->setChecked(true);
}

RecordCut::~RecordCut()
{
    delete ui;
}

void RecordCut::BuildForm()
{
    setWindowTitle(tr("Clip"));
    resize(351, 249);
    auto* outer = new QVBoxLayout(this);
    // Sets the left, top and right margins and keeps the layout's existing bottom margin.
    outer->setContentsMargins(15, 40, 15, outer->contentsMargins().bottom());
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    ui->oCameraName = new CustomEdit(this);
    ui->oCameraName->setReadOnly(true);
    ui->oCameraName->setMinimumWidth(200);
    form->addRow(tr("Video Channel"), ui->oCameraName);
    // Builds both time editors the same way, so start and end share width, display format,
    // calendar popup and the typed-time filter.
    auto edit = [this]() {
        auto* e = new QDateTimeEdit(this);
        e->setMinimumWidth(200);
        TypedTimeFilter::Install(e);
        // This display format only governs what is shown; the yyyy-MM-dd parse in the constructor
        // is separate.
        e->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
        e->setCalendarPopup(true);
        return e;
    };
    ui->oStartTime = edit();
    ui->oEndTime = edit();
    form->addRow(tr("Start Time"), ui->oStartTime);
    form->addRow(tr("End Time"), ui->oEndTime);
    auto* speeds = new QHBoxLayout;
    speeds->setSpacing(5);
    ui->oInstant = new QRadioButton(tr("Top"), this);
    ui->oHigh = new QRadioButton(tr("High"), this);
    ui->oLow = new QRadioButton(tr("Normal"), this);
    speeds->addWidget(ui->oInstant);
    speeds->addWidget(ui->oHigh);
    speeds->addWidget(ui->oLow);
    form->addRow(tr("Download Speed"), speeds);
    outer->addLayout(form);
    outer->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ui->btnOk = new QPushButton(tr("OK"), this);
    ui->btnCancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ui->btnOk);
    buttons->addWidget(ui->btnCancel);
    outer->addLayout(buttons);
}

void RecordCut::onBtnOkClicked()
{
    // Reverses the constructor's mapping: Normal gives 0, Top gives 2, and High, or no checked
    // radio, gives 1.
    const int speed = ui->oLow->isChecked() ? 0 : ui->oInstant->isChecked() ? 2 : 1;
    const qint64 start = ui->oStartTime->dateTime().toSecsSinceEpoch();
    const qint64 end = ui->oEndTime->dateTime().toSecsSinceEpoch();
    // Equal times are refused as well, e.g. 10:00:00 to 10:00:00.
    if (start >= end) {
        showMsg(1, tr("The start time should be earlier than the end time."));
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    // Any nonzero return counts as a failed start; the seconds are narrowed to int for the call.
    if (const int r = svc->AvRecordStartDownload(m_chnId, tagRecordSrc(m_source), tagRecordType(m_recordType),
                                                 int(start), int(end), tagDownloadSpeed(speed))) {
        showMsg(0, DownloadRows::StartFailureText(r));
        return;   // a refused start is no download: the dialog stays
    }
    // A failed save only shows a message; the download has already started, so the dialog still
    // accepts.
    if (const int r = DownloadRows::SaveDownloadSpeed(speed, m_recordParam))
        showMsg(0, TxtErrCode::GetInstance()->GetText(r));
    accept();
}

void RecordCut::onBtnCancelClicked()
{
    reject();
}
