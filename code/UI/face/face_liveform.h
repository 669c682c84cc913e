#pragma once
// Live face monitoring page: video, snapshots and the blacklist and whitelist alarms.
#include <QWidget>

class FaceLiveForm : public QWidget
{
    Q_OBJECT
public:
    explicit FaceLiveForm(QWidget* parent = nullptr);
    ~FaceLiveForm() override;

    // Back to an empty page: no alarms, no snapshots, the channel tree reloaded.
    void ResetPage();
    // Ends the live face subscriptions and clears the video grid.
    void ClosePage();
};
