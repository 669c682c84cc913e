/*
 * Declares the shared-device table widget and its Ui struct of widget pointers, which setupUi
 * fills and Form exposes read-only. The model receives the address of m_listDevice, so that list
 * and the model's ticked ids form the table's state, and Devices, Model and SyncThread expose it.
 * The widget reports outward through click_title and devManage_sig.
 */
#pragma once
// Devices shared with the cloud account that are under this client's management; the table
// folds away on a press on its tool bar.
#include "device_cloud_share_item.h"
#include "svc_types.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <list>

class CloudShareDevModelEx;
class CloudTimeSyncThread;
class CustomIconBtn;
class DecodeCloudShareDelegate;
class DecodeManagerViewEx;
class QFrame;
class QHBoxLayout;
class QLabel;
class SearchEdit;

namespace Ui {
struct DevCloudShare
{
    QFrame* ToolPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblNum = nullptr;
    ::CustomIconBtn* oCancelManageBtn = nullptr;
    ::CustomIconBtn* oRenameBtn = nullptr;
    ::CustomIconBtn* btnTimeSync = nullptr;
    ::CustomIconBtn* oCancelShareBtn = nullptr;
    ::SearchEdit* oSearchWidget = nullptr;
    ::DecodeManagerViewEx* oTableView = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class DevCloudShare : public QWidget
{
    Q_OBJECT
public:
    explicit DevCloudShare(QWidget* parent = nullptr);
    ~DevCloudShare() override;

    void RefreshList();
    void SetDeviceList(const std::list<CDeviceBean>& devices, bool clearTicks);
    void SetListVisible(bool visible);
    // True when the table's own hidden flag is clear, whether or not an ancestor is shown.
    bool IsListVisible() const;
    // Permission 28 governs the tool bar and the row buttons.
    void SetRightsEnabled(bool allowed);

    const Ui::DevCloudShare* Form() const { return ui; }
    CloudShareDevModelEx* Model() const { return m_pModel; }
    const QList<CloudShareDevItem>& Devices() const { return m_listDevice; }
    CloudTimeSyncThread* SyncThread() const { return m_pTimeSyncThread; }

signals:
    void click_title();
    // bIsMange is false from this table, meaning release; the ids are passed by value.
    void devManage_sig(std::list<DEV_ID> oDevIdlist, bool bIsMange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void mouseEnterView(QModelIndex index);
    void doRemoteConfig();
    void doRestart();
    void doConfig();
    void onTableViewHeaderClicked(int column);
    void onFilter(QString str);
    void on_oCancelShareBtn_clicked();
    void on_oRenameBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void on_oTableView_doubleClicked(QModelIndex index);
    void on_btnTimeSync_clicked();
    void TimeSyncfinished();
    void upateCheckedList(CHN_ID id);

private:
    const CDeviceBean* ActingDevice() const;
    void Fill(const std::list<CDeviceBean>& devices);

    Ui::DevCloudShare* ui = nullptr;
    // Each item wraps one CDeviceBean, and the model reads this list through the pointer given in
    // the constructor.
    QList<CloudShareDevItem> m_listDevice;
    CloudShareDevModelEx* m_pModel = nullptr;
    DecodeCloudShareDelegate* m_pDelegate = nullptr;
    // Owned without a Qt parent and deleted in the destructor after wait().
    CloudTimeSyncThread* m_pTimeSyncThread = nullptr;
};
