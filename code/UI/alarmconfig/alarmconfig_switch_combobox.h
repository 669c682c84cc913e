#pragma once
// Alarm-output choice of a link target: the device's outputs, read when the list opens.
#include <QComboBox>

class SwitchComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SwitchComboBox(long long deviceId, QWidget* parent = nullptr);
    long long DeviceId() const { return m_deviceId; }
    void showPopup() override;

private:
    long long m_deviceId = -1;
};
