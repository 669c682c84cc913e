#pragma once
// Preset list of the PTZ panel: asks for its entries to be read again each time it opens.
#include <QComboBox>

class PresetComboBoxInPtz : public QComboBox
{
    Q_OBJECT
public:
    explicit PresetComboBoxInPtz(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void showPresetList();
};
