#pragma once
// Settings of a device's alarm inputs: name, alarm ID, resting state and enable flag of the
// input chosen in the form.
#include <QList>
#include <QWidget>
#include <list>
#include "CServiceManager.h"

class QCheckBox;
class QComboBox;
class QLabel;
class CustomEdit;

class AlarmInput : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmInput(QWidget* parent = nullptr);

    // Reads the device's inputs and settings and shows the chosen input's: 0, 1 when the device
    // has no input or no settings, else the service's code.
    int Load(int deviceId);
    // Sends the form's values for the chosen input: 0 or the service's code.
    int Save(int deviceId);

    QComboBox* oSwitchInIdCombo = nullptr;
    CustomEdit* oAlarmNameEdit = nullptr;
    CustomEdit* oAlarmIdEdit = nullptr;
    QComboBox* oStatusCombo = nullptr;
    QCheckBox* oEnableCheck = nullptr;

public slots:
    void changeBySwitchId();

signals:
    void showInputNumberSig(std::list<CResourceBean> oList);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowCurrent();
    // The label column: 100 pixels, or what the widest label needs in the current font.
    void FitLabels();

    QList<QLabel*> m_labels;

    std::list<tagAlarmInputParam> m_params;
    tagAlarmInputParam m_current;
};
