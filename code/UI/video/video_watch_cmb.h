#pragma once
// Preset or patrol list of the auto guard dialog: asks for its entries again each time it
// opens, by the mode the dialog shows.
#include <QComboBox>

// Shared by every auto guard dialog: the mode the list shows (0 presets, 1 patrols, -1 none)
// and the index to select again after the list is read again.
extern int g_nWatchMode;
extern int g_nWatchIndex;

class WatchCmb : public QComboBox
{
    Q_OBJECT
public:
    explicit WatchCmb(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void showPresetList();
    void showCruiseList();
};
