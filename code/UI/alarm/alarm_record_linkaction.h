#pragma once
// Linked-actions panel beside the alarm tables: one tab "Image" with the alarm's snapshot
// pictures. The tables link their signals to these.
#include "svc_rec_alarm.h"
#include "svc_types.h"
#include <QWidget>

class AlarmRecordLinkPicture;
class QTabWidget;
class QVBoxLayout;

namespace Ui {
struct AlarmRecordLinkAction
{
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class AlarmRecordLinkAction : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmRecordLinkAction(QWidget* parent = nullptr);
    ~AlarmRecordLinkAction() override;

    AlarmRecordLinkPicture* Picture() const { return m_pPicture; }
    const Ui::AlarmRecordLinkAction* Form() const { return ui; }

signals:
    // Pictures of the alarm of this source, time and type are asked for.
    void openPictureSignal(int source, N_TIME_T time, ALARM_TYPE_E type);
    // Whether that alarm has pictures.
    void openPictureResultSignal(int source, N_TIME_T time, ALARM_TYPE_E type, bool hasPicture);
    // Clears the panel.
    void ResetCtrlSignal();

private:
    Ui::AlarmRecordLinkAction* ui = nullptr;
    AlarmRecordLinkPicture* m_pPicture = nullptr;
};
