/*
 * Declares the preset action table, whose rows pair a channel with a preset number.
 */
#pragma once
// "Goto Preset" tab of the trigger actions: cameras sent to a PTZ preset.
#include "CServiceManager.h"
#include "alarmconfig_linkrows.h"
#include <QWidget>
#include <list>

class AlarmConfigLinkPreset : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkPreset(QWidget* parent = nullptr);
    ~AlarmConfigLinkPreset() override;

    void SetActionList(const std::list<CLinkPresetBean>& actions);
    void GetActionList(std::list<CLinkPresetBean>& actions);
    void AddActionRow(int row, CHN_ID channel, int preset);

    linkrows::Form* ui = nullptr;

signals:
    // Emitted on add with a zeroed count, which connected slots raise to the plan's other actions
    // before the per-plan limit check.
    void link_preset_changed(qint32& lOtherActionCount);

public slots:
    void checkAll(int col);

private slots:
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
};
