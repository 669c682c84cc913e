/*
 * Builds the alarm settings page, fills it from config 200 into a CAlarmParam and writes it back
 * only when something changed. The constructor builds the widgets, binds on_<name>_clicked slots
 * by object name, renames buttons for styling, and then loads the config. m_param holds the last
 * loaded or saved values, and SaveConfig compares against it. Browse buttons copy a chosen .wav
 * into a folder through SelectWavFile and put its path in the matching field. Test buttons play a
 * field's file once.
 */
#include "admin_sysconfigalarm.h"
#include "admin_sysconfigpagehelper.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_alarm_sound_player.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

namespace {
// One day in seconds (24 × 60 × 60), the bound given to both playback-span fields.
constexpr int kMaxSeconds = 86400;
// Error code whose text is shown when the sound folder can't be created or the copy fails.
constexpr int kWriteFailed = 8010;
} // namespace

SysConfigAlarm::SysConfigAlarm(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    // Must run before the renames below, because slots bind to the names BuildForm set, such as
    // MotionDecbtnTest. Renaming first would leave every test button named btnTest and bind them
    // all to on_btnTest_clicked.
    QMetaObject::connectSlotsByName(this);
    m_vmsPart->hide();
    m_alarmUpT->SetNumRange(kMaxSeconds, 0, m_befTip);
    m_alarmDnT->SetNumRange(kMaxSeconds, 0, m_aftTip);
    // The per-kind sound fields can't be typed into, so their paths change only through the Browse
    // buttons or LoadConfig.
    for (QLineEdit* f : {m_motion, m_mask, m_alarmInput, m_deviceOff, m_other}) {
        f->setEnabled(false);
        f->setObjectName(QStringLiteral("editPublic"));
    }
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    m_btnGetWav->setObjectName(QStringLiteral("btnPublic"));
    for (QPushButton* b : m_browseButtons)
        b->setObjectName(QStringLiteral("btnPublic"));
    for (QPushButton* b : m_testButtons)
        b->setObjectName(QStringLiteral("btnTest"));
    m_enableSound->setText(tr("Enable Alarm Sound"));
    m_repeatGroup = new QButtonGroup(this);
    m_repeatGroup->setExclusive(true);
    // Button ids equal the repeat counts, so checkedId() in SaveConfig yields the count directly;
    // for example, the third button gives 5.
    const int ids[4] = {1, 3, 5, 10};
    for (int i = 0; i < 4; ++i)
        m_repeatGroup->addButton(m_times[i], ids[i]);
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    // Ids match nSoundMode: 1 for TTS and 0 for a local file. checkedId() returns -1 while neither
    // is checked.
    m_modeGroup->addButton(m_rbtnTTS, 1);
    m_modeGroup->addButton(m_rbtnLocalSound, 0);
    // Loads last, once every widget and both button groups exist, since LoadConfig checks buttons
    // through them.
    LoadConfig();
}

void SysConfigAlarm::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigAlarm"));
    auto* root = Helper::PageLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    root->addLayout(grid);

    m_enableSound = new CustomCheck(this);
    m_enableSound->setObjectName(QStringLiteral("EnableSound"));
    grid->addWidget(m_enableSound, 0, 0, 1, 2);

    // Buttons are parented to the page so Qt deletes them with it. The object name given here is
    // what connectSlotsByName matches.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto testButton = [&](const char* name) {
        QPushButton* b = button(name, QString());
        b->setFixedSize(28, 28);
        b->setToolTip(tr("Test"));
        return b;
    };

    // The hidden sound-mode group keeps its values from load to save.
    m_vmsPart = new QWidget(this);
    m_vmsPart->setObjectName(QStringLiteral("oVmsPart"));
    auto* vms = new QGridLayout(m_vmsPart);
    auto* soundLabel = new QLabel(tr("Alarm Sound"), m_vmsPart);
    soundLabel->setObjectName(QStringLiteral("label_2"));
    m_rbtnTTS = new QRadioButton(tr("TTS"), m_vmsPart);
    m_rbtnTTS->setObjectName(QStringLiteral("rbtnTTS"));
    m_rbtnLocalSound = new QRadioButton(tr("Local Sound"), m_vmsPart);
    m_rbtnLocalSound->setObjectName(QStringLiteral("rbtnLocalSound"));
    m_audioFileName = new QLineEdit(m_vmsPart);
    m_audioFileName->setObjectName(QStringLiteral("audioFileName"));
    m_audioFileName->setEnabled(false);
    m_btnGetWav = button("btnGetWav", tr("Browse..."));
    // This test button keeps the name btnTest and is not put in m_testButtons, so it stays bound
    // to on_btnTest_clicked.
    QPushButton* hiddenTest = testButton("btnTest");
    vms->addWidget(soundLabel, 0, 0);
    vms->addWidget(m_rbtnTTS, 0, 1);
    vms->addWidget(m_rbtnLocalSound, 1, 1);
    vms->addWidget(m_audioFileName, 2, 1);
    vms->addWidget(m_btnGetWav, 2, 2);
    vms->addWidget(hiddenTest, 2, 3);
    grid->addWidget(m_vmsPart, 1, 0, 1, 2);

    auto* part = new QWidget(this);
    part->setObjectName(QStringLiteral("oQuorvexPart"));
    auto* pg = new QGridLayout(part);
    pg->setContentsMargins(0, 0, 0, 0);
    pg->setHorizontalSpacing(10);
    pg->setVerticalSpacing(10);
    auto label = [part](const char* name, const QString& text) {
        auto* l = new QLabel(text, part);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_alarmDnT = new CustomEdit(part);
    m_alarmDnT->setObjectName(QStringLiteral("oAlarmDnT"));
    m_alarmUpT = new CustomEdit(part);
    m_alarmUpT->setObjectName(QStringLiteral("oAlarmUpT"));
    m_befTip = label("label_AlarmBefTimeTip", QString());
    m_aftTip = label("label_AlarmAftTimeTip", QString());
    pg->addWidget(label("label_15", tr("Stop Playback After(s)")), 0, 0);
    pg->addWidget(m_alarmDnT, 0, 1);
    pg->addWidget(m_befTip, 0, 2, 1, 2);
    pg->addWidget(label("label_10", tr("Start Playback Before(s)")), 1, 0);
    pg->addWidget(m_alarmUpT, 1, 1);
    pg->addWidget(m_aftTip, 1, 2, 1, 2);
    // One row per alarm kind: its grid row, its untranslated label text, the object names that
    // bind its Browse and test slots, and the member that receives the created field.
    struct Row
    {
        int row;
        const char* label;
        const char* labelName;
        const char* field;
        const char* browse;
        const char* test;
        QLineEdit** out;
    };
    const Row rows[] = {
        {3, QT_TR_NOOP("Motion Detection"), "label_7", "audioMotionDecFileName", "btnGetMotionDecWav", "MotionDecbtnTest", &m_motion},
        {4, QT_TR_NOOP("Tampering Alarm"), "label_3", "audioMaskDecFileName", "btnGetMaskDecWav", "MaskDecbtnTest", &m_mask},
        {6, QT_TR_NOOP("Alarm Input"), "label_5", "audioAlarmInputFileName", "btnGetAlarmInputWav", "AlarmInputbtnTest", &m_alarmInput},
        {8, QT_TR_NOOP("Device Offline"), "label_6", "audioDeviceOffFileName", "btnGetDeviceOffWav", "DeviceOffbtnTest", &m_deviceOff},
        {10, QT_TR_NOOP("Other Alarm"), "label_14", "audioOtherAlarmFileName", "btnGetOtherAlarmWav", "OtherAlarmbtnTest", &m_other},
    };
    // Each pass creates the field, stores it through out, and adds its Browse and test buttons to
    // the lists the constructor restyles.
    for (const Row& r : rows) {
        auto* field = new QLineEdit(part);
        field->setObjectName(QLatin1String(r.field));
        field->setMinimumWidth(240);
        *r.out = field;
        QPushButton* browse = button(r.browse, tr("Browse..."));
        QPushButton* test = testButton(r.test);
        m_browseButtons << browse;
        m_testButtons << test;
        // QT_TR_NOOP only marks the text for translation; tr translates it here at run time.
        pg->addWidget(label(r.labelName, tr(r.label)), r.row, 0);
        pg->addWidget(field, r.row, 1);
        pg->addWidget(browse, r.row, 2);
        pg->addWidget(test, r.row, 3);
    }
    pg->setColumnStretch(1, 1);
    grid->addWidget(part, 2, 0, 1, 2);

    auto* repeatRow = new QHBoxLayout;
    repeatRow->setSpacing(20);
    auto* repeatLabel = new QLabel(tr("Repeat Times"), this);
    repeatLabel->setObjectName(QStringLiteral("label"));
    const char* names[4] = {"rbtnTimes_1", "rbtnTimes_3", "rbtntTimes_5", "rbtnTimes_10"};
    const char* texts[4] = {"1", "3", "5", "10"};
    for (int i = 0; i < 4; ++i) {
        m_times[i] = new QRadioButton(QLatin1String(texts[i]), this);
        m_times[i]->setObjectName(QLatin1String(names[i]));
        repeatRow->addWidget(m_times[i]);
    }
    repeatRow->addStretch(1);
    grid->addWidget(repeatLabel, 3, 0);
    grid->addLayout(repeatRow, 3, 1);
    grid->setColumnStretch(1, 1);

    root->addStretch(1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto* bottom = new QHBoxLayout;
    m_btnDefault = button("btnDefault", tr("Default"));
    bottom->addWidget(m_btnDefault);
    bottom->addStretch(1);
    root->addLayout(bottom);
}

void SysConfigAlarm::LoadConfig()
{
    CAlarmParam p;
    // Uses the same config id that SaveConfig writes and on_btnDefault_clicked restores.
    CServiceManager::GetInstance()->GetSysConfig(200, &p);
    m_enableSound->setChecked(p.nEnableSound == 1);
    if (p.nSoundMode == 1) {
        m_rbtnTTS->setChecked(true);
    } else if (p.nSoundMode == 0) {
        m_rbtnLocalSound->setChecked(true);
    } else {
        // Neither button: the exclusive group lets both be cleared only while it is off.
        m_modeGroup->setExclusive(false);
        m_rbtnTTS->setChecked(false);
        m_rbtnLocalSound->setChecked(false);
        m_modeGroup->setExclusive(true);
    }
    // Any value other than 3, 5 or 10 falls to the first button. A stored 0 or 7 therefore shows
    // as 1 and is written as 1 on the next save.
    switch (p.nRepeatTimes) {
    case 3: m_times[1]->setChecked(true); break;
    case 5: m_times[2]->setChecked(true); break;
    case 10: m_times[3]->setChecked(true); break;
    default: m_times[0]->setChecked(true); break;
    }
    m_audioFileName->setText(QString::fromUtf8(p.strSoundFile.c_str()));
    m_alarmUpT->setText(QString::number(p.nPlayBeforeSec));
    m_alarmDnT->setText(QString::number(p.nPlayAfterSec));
    m_motion->setText(QString::fromUtf8(p.strMotionSound.c_str()));
    m_mask->setText(QString::fromUtf8(p.strTamperingSound.c_str()));
    m_alarmInput->setText(QString::fromUtf8(p.strAlarmInputSound.c_str()));
    m_deviceOff->setText(QString::fromUtf8(p.strDeviceOfflineSound.c_str()));
    m_other->setText(QString::fromUtf8(p.strOtherAlarmSound.c_str()));
    // Kept as the baseline SaveConfig compares against, so an unchanged page causes no write.
    m_param = p;
}

int SysConfigAlarm::SaveConfig()
{
    // Starts from a default CAlarmParam rather than m_param, so any field not assigned below holds
    // its default value in both the comparison and the write.
    CAlarmParam p;
    p.nEnableSound = m_enableSound->isChecked() ? 1 : 0;
    p.strSoundFile = m_audioFileName->text().toUtf8().toStdString();
    p.strMotionSound = m_motion->text().toUtf8().toStdString();
    p.strTamperingSound = m_mask->text().toUtf8().toStdString();
    p.strAlarmInputSound = m_alarmInput->text().toUtf8().toStdString();
    p.strDeviceOfflineSound = m_deviceOff->text().toUtf8().toStdString();
    p.strOtherAlarmSound = m_other->text().toUtf8().toStdString();
    // toInt() yields 0 for empty or non-numeric text; for example, "" saves as 0 seconds.
    p.nPlayAfterSec = m_alarmDnT->text().toInt();
    p.nPlayBeforeSec = m_alarmUpT->text().toInt();
    p.nSoundMode = m_modeGroup->checkedId();
    p.nRepeatTimes = m_repeatGroup->checkedId();
    // Returns 0 both when there is nothing to save and after a successful write. A nonzero service
    // code is passed up unchanged and m_param stays as it was, so the next save tries again.
    if (m_param == p)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(200, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigAlarm::on_btnDefault_clicked()
{
    // The callback reloads the page after the helper restores config 200.
    Helper::RestoreDefaults(200, true, [this]() { LoadConfig(); });
}

QString SysConfigAlarm::SelectWavFile(const QString& folder)
{
    const QString chosen =
        UiSeam::GetOpenFileName(this, tr("Select Audio File"), folder, QStringLiteral("Audio Files(*.wav)"));
    // A cancelled dialog gives an empty string, which both callers treat as no change.
    if (chosen.isEmpty())
        return QString();
    // Only the file name of the pick is kept. For example, folder "C:/Data/sounds" and chosen
    // "D:/x/ring.wav" give "C:/Data/sounds/ring.wav".
    const QString target = folder + QLatin1Char('/') + QFileInfo(chosen).fileName();
    // A file of that name already there is used as it is, never overwritten.
    if (QFile::exists(target))
        return target;
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    // Either failure shows the kWriteFailed text and returns empty, so the field keeps its old
    // path.
    if (!QDir().mkpath(folder) || !QFile::copy(chosen, target)) {
        Helper::Pop(0, TxtErrCode::GetInstance()->GetText(kWriteFailed));
        return QString();
    }
    return target;
}

void SysConfigAlarm::BrowseKind(QLineEdit* field)
{
    // A row without a file takes its copy into the data folder's sounds.
    const QString text = field->text();
    // A row that already has a file uses that file's folder, so a new pick is copied beside the
    // one already set.
    const QString folder = text.isEmpty()
        ? QDir::cleanPath(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("sounds"))
        : QFileInfo(text).absolutePath();
    const QString target = SelectWavFile(folder);
    // The path is shown with the platform's separators.
    if (!target.isEmpty())
        field->setText(QDir::toNativeSeparators(target));
}

void SysConfigAlarm::on_btnGetWav_clicked()
{
    const QString text = m_audioFileName->text();
    const QString folder = text.isEmpty()
        ? QDir::cleanPath(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("sounds"))
        : QFileInfo(text).absolutePath();
    const QString target = SelectWavFile(folder);
    if (target.isEmpty())
        return;
    // The folder is chosen as in BrowseKind, but the shown path goes through
    // CCommonUtil::ConvertFolderPath instead of toNativeSeparators.
    QString out;
    CCommonUtil::ConvertFolderPath(target, out);
    m_audioFileName->setText(out);
}

// Plays the field's current text, saved or not, once and in mode 0, whatever repeat count the page
// shows.
void SysConfigAlarm::Play(const QLineEdit* field)
{
    AlarmSoundStart start;
    start.mode = 0;
    start.file = field->text();
    start.repeatTimes = 1;
    AlarmSoundPlayer::Current()->Start(start);
}

// One-line slots bound by object name: each test or Browse button passes its own row's field.
void SysConfigAlarm::on_btnTest_clicked() { Play(m_audioFileName); }
void SysConfigAlarm::on_MotionDecbtnTest_clicked() { Play(m_motion); }
void SysConfigAlarm::on_MaskDecbtnTest_clicked() { Play(m_mask); }
void SysConfigAlarm::on_AlarmInputbtnTest_clicked() { Play(m_alarmInput); }
void SysConfigAlarm::on_DeviceOffbtnTest_clicked() { Play(m_deviceOff); }
void SysConfigAlarm::on_OtherAlarmbtnTest_clicked() { Play(m_other); }
void SysConfigAlarm::on_btnGetMotionDecWav_clicked() { BrowseKind(m_motion); }
void SysConfigAlarm::on_btnGetMaskDecWav_clicked() { BrowseKind(m_mask); }
void SysConfigAlarm::on_btnGetAlarmInputWav_clicked() { BrowseKind(m_alarmInput); }
void SysConfigAlarm::on_btnGetDeviceOffWav_clicked() { BrowseKind(m_deviceOff); }
void SysConfigAlarm::on_btnGetOtherAlarmWav_clicked() { BrowseKind(m_other); }
