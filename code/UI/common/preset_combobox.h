#pragma once
// Drop-down list of one channel's PTZ presets, read from the service each time it opens.
#include <QComboBox>
#include "svc_types.h"
#include <QComboBox>
#include <QWidget>

class PresetComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PresetComboBox(CHN_ID channelId, QWidget* parent = nullptr);

    void showPopup() override;

private:
    CHN_ID m_chnId; // full 64-bit id: its low half is the device
};
