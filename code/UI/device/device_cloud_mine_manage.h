/*
 * Declares the own-device table widget, its Ui struct of widget pointers, and the two limits
 * checked by the add and manage buttons. The model receives the address of m_listDevice, so that
 * list and the model's ticks form the table's state. m_nManaged is pushed in by UpdateDevList and
 * read back through ManagedCount, and the other accessors give read-only access to the form and
 * the device list.
 */
#pragma once
// Details window, upper half: every own device of the cloud account, with add, rename, delete,
// share, sharing records, restart, remote configuration, and managing or releasing ticked devices.
#include "svc_rec_org.h"
#include "svc_types.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <list>

class CloudDevManageModelEx;
class CloudManageDelegate;
class CustomIconBtn;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class TableViewEx;

namespace Ui {
struct DevCloudMineManage
{
    QFrame* ToolPanel = nullptr;
    QLabel* lblNum = nullptr;
    ::CustomIconBtn* oBatchManageBtn = nullptr;
    ::CustomIconBtn* oCancelManageBtn = nullptr;
    ::CustomIconBtn* oAddBtn = nullptr;
    ::CustomIconBtn* oModifyBtn = nullptr;
    ::CustomIconBtn* oDelBtn = nullptr;
    ::CustomIconBtn* oShareBtn = nullptr;
    ::CustomIconBtn* oRecordBtn = nullptr;
    QLabel* label = nullptr;
    QComboBox* filterBox = nullptr;
    ::TableViewEx* oTableView = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class DevCloudMineManage : public QWidget
{
    Q_OBJECT
public:
    // Add is refused once this many devices are loaded.
    static constexpr int kMaxDevices = 1024;
    // Manage is refused when managed plus ticked devices would exceed this; for example, 60 + 5
    // fails.
    static constexpr int kMaxManaged = 64;

    explicit DevCloudMineManage(QWidget* parent = nullptr);
    ~DevCloudMineManage() override;

    // Takes the list from the caller and records managedCount, whereas RefreshDevList fetches the
    // list itself and leaves the count alone.
    void UpdateDevList(const std::list<CDeviceBean>& devices, int managedCount, bool clearChecked);
    void RefreshDevList();
    // Permission 28 governs the buttons.
    void SetRightsEnabled(bool allowed);

    const Ui::DevCloudMineManage* Form() const { return ui; }
    CloudDevManageModelEx* Model() const { return m_pModel; }
    const QList<CDeviceBean>& Devices() const { return m_listDevice; }
    int ManagedCount() const { return m_nManaged; }

signals:
    // bIsMange is true for manage and false for release; the ids come from the ticks, which are
    // already cleared when this is emitted.
    void devManage_sig(const std::list<DEV_ID>& oDevIdlist, bool bIsMange);

private slots:
    void on_oAddBtn_clicked();
    void on_oModifyBtn_clicked();
    void on_oDelBtn_clicked();
    void on_oShareBtn_clicked();
    void on_oRecordBtn_clicked();
    void on_oBatchManageBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void mouseEnterView(QModelIndex index);
    void show_ViewContextMenu(QPoint pos);
    void doRemoteConfig();
    void doRestart();
    void onTableViewHeaderClicked(int column);
    void onFilter(QString str);
    void on_oTableView_doubleClicked(QModelIndex index);

private:
    const CDeviceBean* SelectedDevice() const;
    void ShowCount();

    Ui::DevCloudMineManage* ui = nullptr;
    QList<CDeviceBean> m_listDevice;
    CloudDevManageModelEx* m_pModel = nullptr;
    CloudManageDelegate* m_pDelegate = nullptr;
    QAction* m_pActConfig = nullptr;
    QAction* m_pActRestart = nullptr;
    // Updated only by UpdateDevList, never by emitting devManage_sig, so it stays at the last
    // pushed value.
    int m_nManaged = 0;
};
