#pragma once
// Alarm records page: the "Latest Alarm" and "History" tabs, and the one vocabulary of alarm
// texts and colours that every window showing an alarm uses.
#include "page_form.h"
#include "svc_types.h"
#include "svc_rec_alarm.h"
#include <QColor>
#include <QString>

class AlarmRecordHistory;
class AlarmRecordLatest;
class QPainter;
class QTabWidget;
class QVBoxLayout;

namespace Ui {
struct AlarmRecordForm
{
    QVBoxLayout* verticalLayout_6 = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tab = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    ::AlarmRecordLatest* oLatestForm = nullptr;
    QWidget* tab_2 = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    ::AlarmRecordHistory* oHistoryForm = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
} // namespace Ui

class AlarmRecordForm : public PageForm
{
    Q_OBJECT
public:
    explicit AlarmRecordForm(QWidget* parent = nullptr);
    ~AlarmRecordForm() override;

    // After each login: both tabs emptied with the user's rights applied, "Latest Alarm" shown.
    void RefreshPage() override;
    // 0 latest alarms, 1 history; other values change nothing.
    void SetCurrentTab(int index);
    int CurrentTab() const;

    AlarmRecordLatest* LatestForm() const;
    // Made when first asked for or when its tab is first shown.
    AlarmRecordHistory* HistoryForm();

    // Texts of alarm types (the sub-type names types 701 and 801), groups, levels, the
    // acknowledgement state and emergency bells; unknown values give an empty text.
    static QString GetAlarmTypeText(int type, long long subType);
    // The same text for (unused, type, sub type), kept in one static that the next call
    // overwrites: callers copy it at once.
    static const QString& GetAlarmTypeText(int unused, int type, int subType);
    static QString GetAlarmGroupTypeText(int group);
    static QString GetAlarmLevelText(int level);
    static QColor GetAlarmLevelColor(int level);
    static QString GetAlarmStatusText(bool acknowledged);
    static QString GetAckStateText(bool acknowledged) { return GetAlarmStatusText(acknowledged); }
    static QString GetEmergencyBellTypeText(int subType);
    // Width in pixels of text in the painter's font family and point size.
    static int GetTextWidth(QPainter* painter, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::AlarmRecordForm* ui = nullptr;
    bool m_bRefreshed = false;
};
