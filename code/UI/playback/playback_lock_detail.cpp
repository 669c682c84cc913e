/*
 * Dialog that shows a recording lock's channel, start, end and remarks, and checks an edited span
 * before accepting. The constructor builds the widgets in code and then wires the two buttons.
 * SetLockInfo copies the lock into the public m_oLockInfo and fills the fields; a lock with an id
 * turns the dialog view only. On OK the edited values are written back into m_oLockInfo, so the
 * caller reads the result from there once the dialog is accepted.
 */
#include "playback_lock_detail.h"
#include "CServiceManager.h"
#include "common_typed_time_filter.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// ui is allocated in the initialiser list because BuildForm dereferences it immediately; the
// destructor deletes it.
PlaybackLockDetail::PlaybackLockDetail(QWidget* parent) : DialogEx(parent), ui(new PlaybackLockDetailUi)
{
    BuildForm();
    // The channel name comes from a lookup in SetLockInfo, so the field is not editable.
    ui->lineEditChannel->setReadOnly(true);
    ui->oTextDescribe->SetLengthRange(20, 0);
    connect(ui->btnOK, &QPushButton::clicked, this, &PlaybackLockDetail::on_btnOK_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &PlaybackLockDetail::on_btnCancel_clicked);
    // BuildForm leaves both buttons without object names, so these are the names they carry.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

PlaybackLockDetail::~PlaybackLockDetail()
{
    delete ui;
}

void PlaybackLockDetail::BuildForm()
{
    setObjectName(QStringLiteral("PlaybackLockDetail"));
    resize(384, 268);
    setWindowTitle(tr("Details"));
    auto* outer = new QVBoxLayout(this);
    // Keeps the current left, right and bottom margins and changes only the top margin, to 40.
    outer->setContentsMargins(outer->contentsMargins().left(), 40, outer->contentsMargins().right(),
                              outer->contentsMargins().bottom());
    auto* form = new QFormLayout;
    ui->lineEditChannel = new QLineEdit(this);
    ui->lineEditChannel->setObjectName(QStringLiteral("lineEditChannel"));
    ui->oBeginDateTime = new QDateTimeEdit(this);
    ui->oBeginDateTime->setObjectName(QStringLiteral("oBeginDateTime"));
    ui->oBeginDateTime->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    ui->oEndDateTime = new QDateTimeEdit(this);
    ui->oEndDateTime->setObjectName(QStringLiteral("oEndDateTime"));
    ui->oEndDateTime->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    TypedTimeFilter::Install(ui->oBeginDateTime);
    TypedTimeFilter::Install(ui->oEndDateTime);
    ui->oTextDescribe = new MulitLineEdit(this);
    ui->oTextDescribe->setObjectName(QStringLiteral("oTextDescribe"));
    form->addRow(new QLabel(tr("Video Channel"), this), ui->lineEditChannel);
    form->addRow(new QLabel(tr("Start Time"), this), ui->oBeginDateTime);
    form->addRow(new QLabel(tr("End Time"), this), ui->oEndDateTime);
    form->addRow(new QLabel(tr("Remarks"), this), ui->oTextDescribe);
    // Stretch factor 1 gives the form any extra height, keeping the button row at its natural
    // size.
    outer->addLayout(form, 1);
    auto* buttons = new QFrame(this);
    auto* row = new QHBoxLayout(buttons);
    row->addStretch(1);
    ui->btnOK = new QPushButton(tr("OK"), buttons);
    ui->btnCancel = new QPushButton(tr("Cancel"), buttons);
    row->addWidget(ui->btnOK);
    row->addWidget(ui->btnCancel);
    outer->addWidget(buttons);
}

void PlaybackLockDetail::SetLockInfo(const CPlaybackLockInfo& lock)
{
    m_oLockInfo = lock;
    // Times are stored as seconds since the epoch; fromSecsSinceEpoch shows them in local time by
    // default.
    ui->oBeginDateTime->setDateTime(QDateTime::fromSecsSinceEpoch(lock.startTime));
    ui->oEndDateTime->setDateTime(QDateTime::fromSecsSinceEpoch(lock.endTime));
    CChannelBean channel;
    // A result of 0 counts as success. Any other result clears the field so that a name from an
    // earlier lock does not remain.
    if (CServiceManager::GetInstance()->GetChnInfo(lock.chnId, channel) == 0)
        ui->lineEditChannel->setText(QString::fromStdString(channel.name));
    else
        ui->lineEditChannel->clear();
    ui->oTextDescribe->setPlainText(QString::fromStdString(lock.remarks));
    // A non-empty lockId marks a stored lock: the fields turn read only, OK is hidden and Cancel
    // becomes Close, so the dialog can then only be rejected.
    if (!lock.lockId.empty()) {
        ui->oBeginDateTime->setReadOnly(true);
        ui->oEndDateTime->setReadOnly(true);
        ui->oTextDescribe->setReadOnly(true);
        ui->btnOK->hide();
        ui->btnCancel->setText(tr("Close"));
    }
}

void PlaybackLockDetail::on_btnOK_clicked()
{
    // Values are stored before the checks, so m_oLockInfo holds the edited input even when a check
    // fails and the dialog stays open.
    m_oLockInfo.startTime = N_TIME_T(ui->oBeginDateTime->dateTime().toSecsSinceEpoch());
    m_oLockInfo.endTime = N_TIME_T(ui->oEndDateTime->dateTime().toSecsSinceEpoch());
    m_oLockInfo.remarks = ui->oTextDescribe->toPlainText().toStdString();
    // Subtracting as qint64 keeps the span signed. The zero or negative check comes first, so
    // equal times give the ordering message. For example, 10:00:00 to 10:00:05 gives 5, which hits
    // the 10 second minimum; exactly 86400 passes, while 86401 is refused.
    const qint64 span = qint64(m_oLockInfo.endTime) - qint64(m_oLockInfo.startTime);
    if (span <= 0)
        PopInfo::Info(tr("The start time should be earlier than the end time."));
    else if (span > 86400)
        PopInfo::Info(tr("A maximum of 24 hours is allowed."));
    else if (span < 10)
        PopInfo::Info(tr("The minimum recording length is 10 seconds."));
    else
        accept();
}

void PlaybackLockDetail::on_btnCancel_clicked()
{
    // Closes as rejected; m_oLockInfo keeps whatever an earlier OK press wrote into it.
    reject();
}
