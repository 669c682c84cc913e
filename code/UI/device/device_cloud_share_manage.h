/*
 * Declares the details window's shared-device widget, its form struct, the signals it sends to the
 * window and the slots behind its buttons, menu and filter. The widget owns the form, the model
 * and the row list; the model reads those rows through a pointer.
 */
#pragma once
// Details window, lower half: every device shared with the cloud account, with rename, cancel
// sharing, restart, remote configuration, and managing or releasing ticked devices. A press on
// the tool row asks the window to fold the table.
#include "device_cloud_share_item.h"
#include "svc_types.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <list>

class CloudShareDevManageModelEx;
class CloudShareManageDelegate;
class CustomIconBtn;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class TableViewEx;

namespace Ui {
struct DevCloudShareManage
{
    QFrame* ToolPanel = nullptr;
    QLabel* lblNum = nullptr;
    ::CustomIconBtn* oBatchManageBtn = nullptr;
    ::CustomIconBtn* oCancelManageBtn = nullptr;
    ::CustomIconBtn* oRenameBtn = nullptr;
    ::CustomIconBtn* oCancelShareBtn = nullptr;
    QLabel* label = nullptr;
    QComboBox* filterBox = nullptr;
    ::TableViewEx* oTableView = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class DevCloudShareManage : public QWidget
{
    Q_OBJECT
public:
    // Upper bound on the managed count plus the newly ticked devices when managing.
    static constexpr int kMaxManaged = 64;

    explicit DevCloudShareManage(QWidget* parent = nullptr);
    ~DevCloudShareManage() override;

    // Takes the rows from the caller and stores managedCount for the limit check. It clears the
    // ticks only when clearChecked is true.
    void UpdateDevList(const std::list<CDeviceBean>& devices, int managedCount, bool clearChecked);
    void RefreshDevList();
    void SetTableVisible(bool visible);
    bool IsTableVisible() const;
    // Permission 28 governs the buttons.
    void SetRightsEnabled(bool allowed);

    const Ui::DevCloudShareManage* Form() const { return ui; }
    CloudShareDevManageModelEx* Model() const { return m_pModel; }
    const QList<CloudShareDevItem>& Devices() const { return m_listDevice; }

signals:
    void click_title();
    // Carries the ticked identifiers, with true to manage them and false to release them.
    void devManage_sig(const std::list<DEV_ID>& oDevIdlist, bool bIsMange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void mouseEnterView(QModelIndex index);
    void show_ViewContextMenu(QPoint pos);
    void doRemoteConfig();
    void doRestart();
    void onTableViewHeaderClicked(int column);
    void onFilter(QString str);
    void on_oCancelShareBtn_clicked();
    void on_oRenameBtn_clicked();
    void on_oBatchManageBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void on_oTableView_doubleClicked(QModelIndex index);

private:
    // The single ticked device, or null after showing a message when zero or several are ticked.
    const CDeviceBean* SelectedDevice() const;
    void Fill(const std::list<CDeviceBean>& devices);

    Ui::DevCloudShareManage* ui = nullptr;
    // Row storage read by the model through a pointer; it is rebuilt only by Fill.
    QList<CloudShareDevItem> m_listDevice;
    CloudShareDevManageModelEx* m_pModel = nullptr;
    CloudShareManageDelegate* m_pDelegate = nullptr;
    QAction* m_pActConfig = nullptr;
    QAction* m_pActRestart = nullptr;
    // Managed count taken from UpdateDevList; it stays 0 until that call.
    int m_nManaged = 0;
};
