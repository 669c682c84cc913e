#pragma once
// Alarm records page with the latest-alarm and history tabs.
#include "page_form.h"
#include "svc_types.h"
#include "svc_rec_alarm.h"
#include <list>

class AlarmRecordForm : public PageForm
{
    Q_OBJECT
public:
    explicit AlarmRecordForm(QWidget* parent = nullptr);
    void RefreshPage() override;
    // 0 latest alarms, 1 history; other values change nothing.
    void SetCurrentTab(int tab)
    {
        if (tab == 0 || tab == 1)
            m_tab = tab;
    }
    int CurrentTab() const { return m_tab; }
    // Display text of an alarm type; the shared text is overwritten by the next call.
    static const QString& GetAlarmTypeText(ALARM_TYPE_E type, long long subType);

private:
    int m_tab = 0;
};
