#pragma once
// Preset choice of a link target: the device's PTZ presets, read when the list opens.
#include <QComboBox>

class AlarmPresetComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit AlarmPresetComboBox(long long deviceId, QWidget* parent = nullptr);
    long long DeviceId() const { return m_deviceId; }
    void showPopup() override;

private:
    long long m_deviceId = -1;
};
