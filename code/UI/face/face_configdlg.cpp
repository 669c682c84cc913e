/*
 * Shows and edits one face monitoring task: its name, library, valid time, alarm threshold,
 * remarks and the cameras checked in the channel tree. A task id of -1 opens a new task with
 * today's full day as its valid time, and any other id loads the task from the service. The
 * constructor fills the library box before ShowTaskInfo, so the task's library can be selected by
 * its id. OK checks the fields, builds a task from them and adds or modifies it through the
 * service; the dialog closes only on success.
 */
#include "face_configdlg.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "face_configchnpanel.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kNodeVideo = 8;
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss";

void ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

// A 16-pixel button with a style name, placed before a field label; nothing is connected to it.
QPushButton* Marker(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setMaximumSize(16, 16);
    b->setObjectName(QStringLiteral("Star"));
    return b;
}
} // namespace

FaceConfigDlg::FaceConfigDlg(qint64 taskId, int libType, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("FaceConfigDlg"));
    resize(492, 645);
    setWindowTitle(tr("Monitoring Task"));

    auto* verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setSpacing(10);
    verticalLayout_3->setContentsMargins(0, 40, 0, 0);
    auto* verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setSpacing(10);
    verticalLayout_2->setContentsMargins(40, 0, 40, 0);
    auto* gridLayout = new QGridLayout;
    gridLayout->setHorizontalSpacing(4);
    gridLayout->setVerticalSpacing(10);

    oNameEdit = new CustomEdit(this);
    oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    gridLayout->addWidget(Marker(this), 0, 0);
    gridLayout->addWidget(new QLabel(tr("Task Name"), this), 0, 1);
    gridLayout->addWidget(oNameEdit, 0, 2);

    oLibCombo = new QComboBox(this);
    oLibCombo->setObjectName(QStringLiteral("oLibCombo"));
    gridLayout->addWidget(Marker(this), 1, 0);
    gridLayout->addWidget(new QLabel(tr("Face Library"), this), 1, 1);
    gridLayout->addWidget(oLibCombo, 1, 2);

    auto* horizontalLayout = new QHBoxLayout;
    dateTimeEdit_start = new QDateTimeEdit(this);
    dateTimeEdit_start->setObjectName(QStringLiteral("dateTimeEdit_start"));
    dateTimeEdit_end = new QDateTimeEdit(this);
    dateTimeEdit_end->setObjectName(QStringLiteral("dateTimeEdit_end"));
    TypedTimeFilter::Install(dateTimeEdit_start);
    TypedTimeFilter::Install(dateTimeEdit_end);
    auto* label_4 = new QLabel(QStringLiteral("~"), this);
    label_4->setMaximumWidth(10);
    label_4->setObjectName(QStringLiteral("BetweenTime"));
    horizontalLayout->addWidget(dateTimeEdit_start);
    horizontalLayout->addWidget(label_4);
    horizontalLayout->addWidget(dateTimeEdit_end);
    gridLayout->addWidget(Marker(this), 2, 0);
    gridLayout->addWidget(new QLabel(tr("Valid Time"), this), 2, 1);
    gridLayout->addLayout(horizontalLayout, 2, 2);

    auto* horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(40);
    horizontalLayout_2->setContentsMargins(0, 0, 10, 0);
    thresholdSlider = new QSlider(Qt::Horizontal, this);
    threhold_label = new QLabel(this);
    threhold_label->setMinimumSize(40, 25);
    threhold_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_2->addWidget(thresholdSlider);
    horizontalLayout_2->addWidget(threhold_label);
    gridLayout->addWidget(new QLabel(tr("Alarm Threshold(%) "), this), 3, 1);
    gridLayout->addLayout(horizontalLayout_2, 3, 2);

    labelNote = new QLabel(this);
    labelNote->setWordWrap(true);
    gridLayout->addWidget(labelNote, 4, 2);

    auto* label_configReason = new QLabel(tr("Remarks"), this);
    label_configReason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    discript_textEdit = new QTextEdit(this);
    discript_textEdit->setObjectName(QStringLiteral("discript_textEdit"));
    discript_textEdit->setMaximumHeight(80);
    discript_textEdit->setAcceptRichText(false);
    gridLayout->addWidget(label_configReason, 5, 1);
    gridLayout->addWidget(discript_textEdit, 5, 2);
    verticalLayout_2->addLayout(gridLayout);

    framedown = new QFrame(this);
    auto* verticalLayout = new QVBoxLayout(framedown);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    label = new QLabel(tr("Monitoring Device"), framedown);
    label->setFixedHeight(30);
    label->setMargin(7);
    olistPanel = new FaceConfigChnPanel(framedown);
    olistPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(label);
    verticalLayout->addWidget(olistPanel);
    verticalLayout_2->addWidget(framedown);
    label_2 = new QLabel(tr("Note: Each camera can be used in one monitoring task only, and the camera will restart."), this);
    label_2->setWordWrap(true);
    verticalLayout_2->addWidget(label_2);
    verticalLayout_3->addLayout(verticalLayout_2);

    frameOkCancel = new QFrame(this);
    auto* horizontalLayout_3 = new QHBoxLayout(frameOkCancel);
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(9, 10, 20, 10);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(tr("OK"), frameOkCancel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), frameOkCancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout_3->addWidget(btnOk);
    horizontalLayout_3->addWidget(btnCancel);
    verticalLayout_3->addWidget(frameOkCancel);
    connect(btnOk, &QPushButton::clicked, this, &FaceConfigDlg::on_btnOk_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &FaceConfigDlg::on_btnCancel_clicked);
    olistPanel->InitTree(true, false, false, false);

    // Style names.
    thresholdSlider->setObjectName(QStringLiteral("sliderPublic"));
    framedown->setObjectName(QStringLiteral("PanelBackgroud2_1"));
    label->setObjectName(QStringLiteral("SelectMonitorDevice"));
    frameOkCancel->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    threhold_label->setObjectName(QStringLiteral("Percentage"));
    labelNote->setObjectName(QStringLiteral("TipText"));
    label_2->setObjectName(QStringLiteral("TipText"));
    oNameEdit->SetRule(EDIT_RULE_ANY, 20, 1);

    m_nLibType = libType;
    m_nTaskId = taskId;
    // Starts enabled; ShowTaskInfo replaces this with the stored task's flag and OK sends it
    // unchanged, so this dialog never toggles it.
    m_nEnable = 1;

    for (QDateTimeEdit* edit : {dateTimeEdit_start, dateTimeEdit_end}) {
        edit->setDisplayFormat(QString::fromLatin1(kTimeFormat));
        edit->setCalendarPopup(true);
    }
    const QDate today = QDate::currentDate();
    // The default range runs from 00:00:00 to 23:59:59 today; a new task keeps it unless it is
    // edited.
    dateTimeEdit_start->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    dateTimeEdit_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    // Connected before the range and value are set, so the label follows each change; the direct
    // call below keeps the label in step even when no signal fires.
    connect(thresholdSlider, &QSlider::valueChanged, this, &FaceConfigDlg::setThreholdValue);
    thresholdSlider->setMaximum(100);
    thresholdSlider->setMinimum(1);
    thresholdSlider->setValue(90);
    setThreholdValue(thresholdSlider->value());

    // The library box must be filled before ShowTaskInfo selects an entry by library id.
    LoadLibCombo();

    // Library kinds other than 0 and 1 leave the note empty.
    if (libType == 0)
        labelNote->setText(tr("Alarm reports when similarity exceeds the threshold"));
    else if (libType == 1)
        labelNote->setText(tr("Alarm reports when similarity is below the threshold"));

    CFaceTaskInfo task;
    // -1 marks a new task; the only values it carries back into the form are the two times read
    // from the edits.
    if (taskId == -1) {
        m_bAdd = true;
        task.startTime = static_cast<N_TIME_T>(dateTimeEdit_start->dateTime().toSecsSinceEpoch());
        task.endTime = static_cast<N_TIME_T>(dateTimeEdit_end->dateTime().toSecsSinceEpoch());
    } else {
        m_bAdd = false;
        const int r = CServiceManager::GetInstance()->FaceGetTaskInfo(taskId, task);
        // A failed fetch only shows the error; the form is still filled from the
        // default-constructed task.
        if (r != 0)
            ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    }
    ShowTaskInfo(task);
}

FaceConfigDlg::~FaceConfigDlg() = default;

void FaceConfigDlg::LoadLibCombo()
{
    std::list<CFaceLibInfo> libs;
    // Only the two library kinds name a value of the enumeration; any other kind lists nothing.
    if (m_nLibType == FACE_LIB_BLACKLIST || m_nLibType == FACE_LIB_WHITELIST)
        CServiceManager::GetInstance()->FaceGetLib(static_cast<tagFaceLibType>(m_nLibType), libs);
    oLibCombo->clear();
    // Entries are filtered by kind again, and each keeps its library id as item data for findData
    // and currentData.
    for (const CFaceLibInfo& lib : libs)
        if (lib.nLibType == m_nLibType)
            oLibCombo->addItem(QString::fromStdString(lib.strLibName), QVariant(qlonglong(lib.lLibId)));
    oLibCombo->setView(new QListView(oLibCombo));
    // No entry starts selected, so OK refuses until a library is chosen or ShowTaskInfo finds one.
    oLibCombo->setCurrentIndex(-1);
}

void FaceConfigDlg::ShowTaskInfo(const CFaceTaskInfo& task)
{
    oNameEdit->setText(QString::fromStdString(task.strTaskName));
    // findData returns -1 for an id that is not in the box, which leaves no library selected.
    oLibCombo->setCurrentIndex(oLibCombo->findData(QVariant(qlonglong(task.lLibId))));
    // Times pass through the local-time string, whose layout must match this format for fromString
    // to parse it.
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    dateTimeEdit_start->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.startTime)), format));
    dateTimeEdit_end->setDateTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.endTime)), format));
    thresholdSlider->setValue(task.nThreshold);
    discript_textEdit->setText(QString::fromStdString(task.strRemarks));
    QList<qint64> ids;
    for (CHN_ID c : task.listChn)
        ids << c;
    olistPanel->SetCheckedChannels(ids, kNodeVideo, false);
    m_nEnable = task.nEnable;
}

void FaceConfigDlg::on_btnOk_clicked()
{
    // Checks run in order and stop at the first failure, and the dialog stays open each time.
    if (oNameEdit->text().isEmpty()) {
        ShowFailure(tr("Please enter a task name."));
        return;
    }
    if (oLibCombo->currentIndex() < 0) {
        ShowFailure(tr("Please select a library."));
        return;
    }
    if (dateTimeEdit_start->dateTime() >= dateTimeEdit_end->dateTime()) {
        ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }
    QList<qint64> channels;
    // A false return ends OK here with no notice from this dialog.
    if (!olistPanel->GetCheckedChannels(channels, true))
        return;

    CFaceTaskInfo task;
    task.lTaskId = m_nTaskId;
    task.nEnable = m_nEnable;
    task.lLibId = oLibCombo->currentData().toLongLong();
    task.nLibType = m_nLibType;
    task.strTaskName = oNameEdit->text().toStdString();
    task.strRemarks = discript_textEdit->toPlainText().toStdString();
    task.nThreshold = thresholdSlider->value();
    for (qint64 c : channels)
        task.listChn.push_back(c);
    task.startTime = static_cast<N_TIME_T>(dateTimeEdit_start->dateTime().toSecsSinceEpoch());
    task.endTime = static_cast<N_TIME_T>(dateTimeEdit_end->dateTime().toSecsSinceEpoch());

    CServiceManager* svc = CServiceManager::GetInstance();
    // m_bAdd, fixed in the constructor from the task id, chooses between adding and modifying; a
    // new task goes with id -1.
    const int r = m_bAdd ? svc->FaceAddTaskInfo(task) : svc->FaceModifyTaskInfo(task);
    if (r != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    // Accepted only after the service succeeds, so on failure the user's edits stay in the dialog.
    accept();
}

void FaceConfigDlg::on_btnCancel_clicked()
{
    reject();
}

void FaceConfigDlg::setThreholdValue(int lValue)
{
    // A slider value of 75 shows as "75%".
    threhold_label->setText(QStringLiteral("%1%").arg(lValue));
}
