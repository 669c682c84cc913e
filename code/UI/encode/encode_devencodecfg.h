#pragma once
// Encoding configuration of one device (channels and their streams).
#include "dialog_ex.h"
#include "svc_rec_org.h"

class QLabel;

class CDevEncodeCfg : public DialogEx
{
    Q_OBJECT
public:
    explicit CDevEncodeCfg(QWidget* parent = nullptr);

    // Fills the dialog for the device before it is shown.
    void LoadDevice(const CDeviceBean& device);
    DEV_ID DeviceId() const { return m_device.deviceId; }

private:
    CDeviceBean m_device;
    QLabel* m_info = nullptr;
};
