/*
 * Alarm record page with a Latest Alarm tab and a History tab, plus static helpers that turn alarm
 * codes into display texts and colours. HistoryForm builds the history form lazily: on the first
 * switch to its tab while the page is visible, on a show with that tab current, or on a direct
 * call. RefreshPage resets both forms, selects the Latest tab and records that a refresh happened,
 * so a history form made later is reset too. The type and level helpers log unknown codes and
 * return empty text.
 */
#include "alarmrecord_form.h"
#include "alarm_record_history.h"
#include "alarm_record_latest.h"
#include "common_log.h"
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QShowEvent>

void Ui::AlarmRecordForm::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("AlarmRecordForm"));
    page->resize(983, 706);
    verticalLayout_6 = new QVBoxLayout(page);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(page);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // Each tab page is made without a parent; addTab reparents it into the tab widget.
    tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    // Tabs join the tab widget empty: moving a built tree into it would restyle it all again.
    tabWidget->addTab(tab, QString());
    verticalLayout_2 = new QVBoxLayout(tab);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // The leading :: picks the class outside namespace Ui.
    oLatestForm = new ::AlarmRecordLatest(tab);
    oLatestForm->setObjectName(QStringLiteral("oLatestForm"));
    verticalLayout_2->addWidget(oLatestForm);
    tab_2 = new QWidget();
    tab_2->setObjectName(QStringLiteral("tab_2"));
    // tab_2 starts with only its layout.
    tabWidget->addTab(tab_2, QString());
    verticalLayout_5 = new QVBoxLayout(tab_2);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    // The history form is made when its tab is first shown or asked for.
    verticalLayout_6->addWidget(tabWidget);
    retranslateUi(page);
    // Runs before the constructor connects currentChanged, so this switch does not create the
    // history form; showEvent does that when the page first shows on this tab.
    tabWidget->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(page);
}

void Ui::AlarmRecordForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QString());
    // Texts go by index, so they follow the order of the addTab calls above.
    tabWidget->setTabText(0, QCoreApplication::translate("AlarmRecordForm", "Latest Alarm"));
    tabWidget->setTabText(1, QCoreApplication::translate("AlarmRecordForm", "History"));
}

AlarmRecordForm::AlarmRecordForm(QWidget* parent)
    : PageForm(parent)
    , ui(new Ui::AlarmRecordForm)
{
    ui->setupUi(this);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        // Creates the history form on a switch to its tab, but only while the page is on screen; a
        // hidden page waits for showEvent.
        if (index == 1 && isVisible())
            HistoryForm();
    });
}

AlarmRecordForm::~AlarmRecordForm()
{
    delete ui;
}

void AlarmRecordForm::RefreshPage()
{
    // Remembered for HistoryForm, which resets a form made after this.
    m_bRefreshed = true;
    ui->oLatestForm->ResetLatest();
    if (ui->oHistoryForm)
        ui->oHistoryForm->Reset();
    // A refresh always returns to the Latest tab.
    ui->tabWidget->setCurrentIndex(0);
}

void AlarmRecordForm::SetCurrentTab(int index)
{
    // Other indexes are ignored.
    if (index == 0 || index == 1)
        ui->tabWidget->setCurrentIndex(index);
}

int AlarmRecordForm::CurrentTab() const
{
    return ui->tabWidget->currentIndex();
}

AlarmRecordLatest* AlarmRecordForm::LatestForm() const
{
    return ui->oLatestForm;
}

AlarmRecordHistory* AlarmRecordForm::HistoryForm()
{
    // Built at most once; later calls return the same form.
    if (!ui->oHistoryForm) {
        auto* history = new AlarmRecordHistory(ui->tab_2);
        history->setObjectName(QStringLiteral("oHistoryForm"));
        ui->verticalLayout_5->addWidget(history);
        ui->oHistoryForm = history;
        // Made after a refresh: start as a refresh leaves it.
        if (m_bRefreshed)
            history->Reset();
        // Shown at once when its tab is already on screen; otherwise it shows together with the
        // tab.
        if (ui->tab_2->isVisible())
            history->show();
    }
    return ui->oHistoryForm;
}

void AlarmRecordForm::showEvent(QShowEvent* event)
{
    // Made before the base show, so the history tab has its form when the page appears.
    if (ui->tabWidget->currentIndex() == 1)
        HistoryForm();
    PageForm::showEvent(event);
}

const QString& AlarmRecordForm::GetAlarmTypeText(int, int type, int subType)
{
    // The first parameter is unused, and the text lives in one static string, so each call
    // overwrites what a reference from an earlier call shows.
    static QString text;
    // The cast picks the two-argument overload below.
    text = GetAlarmTypeText(type, static_cast<long long>(subType));
    return text;
}

QString AlarmRecordForm::GetAlarmTypeText(int type, long long subType)
{
    // For these two types the subtype's name comes from the service; when that lookup does not
    // return 0, the type's generic text stands in.
    if (type == 701 || type == 801) {
        std::string name;
        if (CServiceManager::GetInstance()->AlarmGetSubTypeName(subType, name) == 0)
            return QString::fromStdString(name);
        return type == 701 ? tr("Alarm Control Panel") : tr("Door Access Control");
    }
    // Source texts are only marked with QT_TR_NOOP and translated by tr at the end, so the table
    // is built once and still follows a language change.
    static const QHash<int, const char*> texts = {
        {1, QT_TR_NOOP("Disk Offline")},
        {9, QT_TR_NOOP("Disk Abnormal")},
        {11, QT_TR_NOOP("Array Back to Normal")},
        {12, QT_TR_NOOP("Array Damaged")},
        {14, QT_TR_NOOP("Array Degraded")},
        {16, QT_TR_NOOP("Disk Online")},
        {18, QT_TR_NOOP("Device Online")},
        {19, QT_TR_NOOP("Device Offline")},
        {22, QT_TR_NOOP("High Temperature")},
        {23, QT_TR_NOOP("Low Temperature")},
        {24, QT_TR_NOOP("Temperature Alarm Cleared")},
        {300, QT_TR_NOOP("Illegal Access")},
        {301, QT_TR_NOOP("Network Disconnection")},
        {302, QT_TR_NOOP("Network Disconnection Cleared")},
        {303, QT_TR_NOOP("IP Conflict")},
        {501, QT_TR_NOOP("Motion Detection Started")},
        {502, QT_TR_NOOP("Motion Detection Ended")},
        {503, QT_TR_NOOP("Tampering Detection Started")},
        {504, QT_TR_NOOP("Tampering Detection Ended")},
        {505, QT_TR_NOOP("Video Lost Started")},
        {506, QT_TR_NOOP("Video Lost Ended")},
        {507, QT_TR_NOOP("IPC Online")},
        {508, QT_TR_NOOP("IPC Offline")},
        {601, QT_TR_NOOP("Alarm Input Started")},
        {602, QT_TR_NOOP("Alarm Input Ended")},
        {901, QT_TR_NOOP("Audio Detection Started")},
        {902, QT_TR_NOOP("Audio Detection Ended")},
        {903, QT_TR_NOOP("Face Detection")},
        {904, QT_TR_NOOP("Intrusion Detection")},
        {905, QT_TR_NOOP("Cross Line Detection")},
        {906, QT_TR_NOOP("Defocus Detection Started")},
        {907, QT_TR_NOOP("Defocus Detection Ended")},
        {908, QT_TR_NOOP("Scene Change Detection")},
        {909, QT_TR_NOOP("Face Recognition Blacklist")},
        {910, QT_TR_NOOP("Face Recognition Blacklist Cleared")},
        {911, QT_TR_NOOP("Face Recognition Whitelist")},
        {912, QT_TR_NOOP("Face Recognition Whitelist Cleared")},
        {913, QT_TR_NOOP("People Gathering")},
        {914, QT_TR_NOOP("Object Left Behind")},
        {915, QT_TR_NOOP("Auto Tracking")},
        {916, QT_TR_NOOP("Auto Tracking Alarm Cleared")},
        {917, QT_TR_NOOP("Loitering Detection")},
        {918, QT_TR_NOOP("Vehicle Recognition Blacklist")},
        {919, QT_TR_NOOP("Vehicle Recognition Blacklist Cleared")},
        {920, QT_TR_NOOP("Enter Area")},
        {921, QT_TR_NOOP("Leave Area")},
        {922, QT_TR_NOOP("Object Removed")},
        {1200, QT_TR_NOOP("Manual Alarm")},
    };

    const char* source = texts.value(type, nullptr);
    // Unknown types are logged and return empty text.
    if (!source) {
        QV_LOG(4, QStringLiteral("Invalid alarm type [%1]").arg(type));
        return QString();
    }
    return tr(source);
}

QString AlarmRecordForm::GetAlarmGroupTypeText(int group)
{
    // Only codes 5000 to 5008 have texts; anything else gives empty text without a log.
    switch (group) {
    case 5000: return tr("Device");
    case 5001: return tr("System");
    case 5002: return tr("Video Channel");
    case 5003: return tr("VCA");
    case 5004: return tr("Alarm Input");
    case 5005: return tr("Alarm Control Panel");
    case 5006: return tr("Door Access Control");
    case 5007: return tr("External Alarm");
    case 5008: return tr("Event");
    default: return QString();
    }
}

QString AlarmRecordForm::GetAlarmLevelText(int level)
{
    // Zero-based codes map to one-based names: 2 gives "Level 3". Values outside 0 to 4 are logged
    // and give empty text.
    switch (level) {
    case 0: return tr("Level 1");
    case 1: return tr("Level 2");
    case 2: return tr("Level 3");
    case 3: return tr("Level 4");
    case 4: return tr("Level 5");
    default:
        QV_LOG(4, QStringLiteral("Invalid alarm level [%1]").arg(level));
        return QString();
    }
}

QColor AlarmRecordForm::GetAlarmLevelColor(int level)
{
    // Indexed by level, from pure red at 0 toward yellow at 4.
    static const QColor colours[] = {QColor(255, 0, 0), QColor(250, 66, 9), QColor(255, 120, 0), QColor(254, 173, 16),
                                     QColor(255, 206, 57)};
    // Levels outside the array get white.
    if (level < 0 || level > 4)
        return QColor(255, 255, 255);
    return colours[level];
}

QString AlarmRecordForm::GetAlarmStatusText(bool acknowledged)
{
    return acknowledged ? tr("Acknowledged") : tr("Not Acknowledged");
}

QString AlarmRecordForm::GetEmergencyBellTypeText(int subType)
{
    // Only 0 and 1 have texts; any other value gives empty text.
    switch (subType) {
    case 0: return tr("Seho Emergency Bell");
    case 1: return tr("Hitec Emergency Bell");
    default: return QString();
    }
}

int AlarmRecordForm::GetTextWidth(QPainter* painter, const QString& text)
{
    // Rebuilds the font from the painter's resolved family and size, in points when known and in
    // pixels otherwise.
    const QFontInfo info = painter->fontInfo();
    QFont font(info.family());
    if (info.pointSize() > 0)
        font.setPointSize(info.pointSize());
    else
        font.setPixelSize(info.pixelSize());
    const QRect r = QFontMetrics(font).boundingRect(text);
    // The rectangle's edges are inclusive: left 0 and right 41 give 42 pixels.
    return r.right() - r.left() + 1;
}
