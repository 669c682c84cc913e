#pragma once
// Online device search panel below the device lists: its title bar and the table of found
// devices (empty until discovery is built).
#include "wait_taskwidget.h"
#include "svc_rec_org.h"
#include <QList>

class QFrame;
class QLabel;
class QTableView;

class DevSearchForm : public WaitTaskWidget
{
    Q_OBJECT
public:
    explicit DevSearchForm(QWidget* parent = nullptr);

    // 0 encoding page, 1 decoding page.
    void SetDeviceType(int type);
    // Permission 28 will enable the search's tool buttons; none yet.
    void UpdateByPermission();
    // Marks the found devices that are already managed.
    void UpdateAddedFlags();
    void SetListVisible(bool visible);
    bool IsListVisible() const;
    int DeviceType() const { return m_nType; }

    // The names the device pages of the other share use.
    void SetDevType(int type) { SetDeviceType(type); }
    void RefreshRights() { UpdateByPermission(); }
    void RefreshAddedState() { UpdateAddedFlags(); }

signals:
    void click_title();
    void add_to_group(ORG_ID lGroupId, QList<CDeviceBean>& oList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_nType = 0;
    QFrame* m_toolPanel = nullptr;
    QLabel* m_info = nullptr;
    QTableView* m_table = nullptr;
};
