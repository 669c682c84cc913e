#pragma once
// Alarm-input linkage editor: for one camera or device, an alarm type and (for alarm inputs)
// an input, what the alarm triggers on other devices: live view, preset, alarm output, KT wall
// and e-mail; with the settings of the device's alarm inputs.
#include "common_queued_parcels.h"
#include <QWidget>
#include <list>
#include "CServiceManager.h"
#include "IObserver.h"

class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class AlarmInput;
class CustomIconBtn;

class AlarmConfigLinkCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkCfg(QWidget* parent = nullptr);
    ~AlarmConfigLinkCfg() override;

    // Service thread: every event of group 0 goes to the GUI thread as a copy.
    void Update(CEventBean* event) override;

    void LoadLinkCfg();
    // False when the save stopped (a row without action, a refused or failed store).
    bool SaveLinkCfg(bool warnEmptyRows);
    // Offers unsaved edits for saving; false when the operator said Yes and the save failed,
    // so that the caller keeps what is shown.
    bool PromptSaveChanges();
    void SetEditable(bool on);
    // Forgets the device and shows an empty, disabled linkage.
    void ResetDevice();

    // Trigger-action table.
    void AddActionRow(int row, long long id, std::string code);
    void FillTable();
    bool CollectLinkCfg(CAlarmLinkActCfg& out, bool warnEmptyRows);
    static QString FormatIdName(long long number, const QString& name);
    static void ParseIdName(const QString& text, QString& number, QString& name);

    int AlarmType() const { return m_alarmType; }
    long long DeviceId() const { return m_deviceId; }
    QString InputName() const { return m_inputName; }
    const CAlarmLinkActCfg& LoadedLinkCfg() const { return m_loaded; }
    QAction* CapabilityAction(int alarmType) const;
    AlarmInput* InputPanel() const { return m_alarmInput; }

    // Form.
    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QPushButton* oAlarmTypeBtn = nullptr;
    QLabel* oAlarmInputNameLbl = nullptr;
    QComboBox* oSwitchInCombo = nullptr;
    QTabWidget* oAlarmTabWgt = nullptr;
    QScrollArea* scrollArea = nullptr;
    QHBoxLayout* oAlarmParaLayout = nullptr;
    QWidget* oConfigurationWidget = nullptr;
    QPushButton* oAlarmParaBtn = nullptr;
    QWidget* ToolPanel = nullptr;
    CustomIconBtn* oAddBtn = nullptr;
    CustomIconBtn* oDeleteBtn = nullptr;
    QCheckBox* checkSendMail = nullptr;
    QPushButton* btnMail = nullptr;
    QTableWidget* tableWidget = nullptr;
    QPushButton* oSaveBtn = nullptr;
    QPushButton* btnCopy = nullptr;

public slots:
    void OnActionTriggered(QAction* action);
    void OnSelCamera(CHN_ID id);
    void OnSelDevice(DEV_ID id);
    void checkAll(int column);
    void on_oSaveBtn_clicked();
    void on_btnCopy_clicked();
    void on_oAlarmParaBtn_clicked();
    void on_oAddBtn_clicked();
    void on_oDeleteBtn_clicked();
    void onEventReport(CEventBean* event);
    void on_btnMail_clicked();
    void showByEventType(int type);
    void showTabByIndex(int index);
    void onAlarmKTWallClicked(QAbstractButton* button);
    void showInputNumberSlot(std::list<CResourceBean> inputs);
    void changeBySwitchId();

signals:
    void report_event(CEventBean* event);
    void eventType(int type);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QueuedParcels m_parcels;
    void BuildForm();
    // Device argument and code under which the linkage of the current source is stored.
    void Address(const CDeviceBean& device, long long& deviceArg, std::string& code) const;
    bool HasTrigActionRights();

    QAction* m_actions[100] = {};
    QActionGroup* m_actionGroup = nullptr;
    int m_alarmType = 1202;
    long long m_deviceId = -1;
    QString m_inputName;
    bool m_deviceMode = false;
    CHN_ID m_channelId = -1;
    CAlarmLinkActCfg m_loaded;
    QButtonGroup* m_wallGroup = nullptr;
    AlarmInput* m_alarmInput = nullptr;
    bool m_inputsAvailable = true;
    // A device event arrived while the table held unsaved edits: reload after the next save.
    bool m_reloadPending = false;
};
