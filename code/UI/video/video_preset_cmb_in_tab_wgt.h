#pragma once
// Preset list of one row of the patrol route editor: asks for the presets again each time it opens.
#include <QComboBox>

class PresetCmbInTabWgt : public QComboBox
{
    Q_OBJECT
public:
    explicit PresetCmbInTabWgt(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void showPresetList();
};
