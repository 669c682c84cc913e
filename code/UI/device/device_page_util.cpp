/*
 * Shared checks and actions of the device pages. Each step shows its own notice through PopInfo
 * when it refuses, and asks a yes/no question before anything changes. TimeSyncTargets filters the
 * ticked ids against the service layer. ShownTicked narrows the ticks to the rows the view shows.
 * DeleteTicked asks through ConfirmDelete itself, so a caller that confirms first would ask twice.
 */
#include "device_page_util.h"
#include "CServiceManager.h"
#include "device_encode.h"
#include "modelex.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_item.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QDialog>
#include <memory>

namespace {
// Bit tested in the rights of the device's own channel; a device whose channel lacks it is left
// out of a time sync.
constexpr int kRightTimeSync = 1 << 16;
} // namespace

bool DevPageUtil::CanManage()
{
    // Only an answer of exactly 1 grants the right; any other value denies it.
    return CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
}

bool DevPageUtil::CanStartTimeSync(const QList<qint64>& ticked, bool syncRunning)
{
    if (ticked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return false;
    }
    if (syncRunning) {
        PopInfo::Fail(tr("Time sync is in progress."));
        return false;
    }
    return true;
}

QList<qint64> DevPageUtil::TimeSyncTargets(const QList<qint64>& ticked)
{
    QList<qint64> targets;
    for (qint64 id : ticked) {
        CDeviceBean d;
        // An id the service cannot resolve is skipped without a notice rather than failing the
        // whole sync.
        if (CServiceManager::GetInstance()->DevGetElement(id, d) != 0)
            continue;
        CChannelBean own;
        // The channel is looked up by the low 32 bits of the device id, e.g. id 0x100000005
        // queries channel 5.
        CServiceManager::GetInstance()->GetChnInfo(static_cast<long long>(static_cast<quint32>(id)), own);
        if ((own.rights & kRightTimeSync) != 0 && IsOnlineStatus(d.status))
            targets << id;
    }
    // One question covers the whole batch and is asked only when at least one device qualifies;
    // any answer but 1 yields an empty list, which callers take as nothing to do.
    if (targets.isEmpty()
        || MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("The device time will sync with your PC. Continue?")) != 1)
        return {};
    return targets;
}

void DevPageUtil::ReportTimeSync(const std::list<CBatchTaskResult>& results)
{
    for (const CBatchTaskResult& r : results) {
        // The first failed entry shows the summary text of the whole result list and suppresses
        // the success notice.
        if (r.result != 0) {
            PopInfo::Fail(TxtErrCode::GetInstance()->GetBatchResultText(results));
            return;
        }
    }
    PopInfo::Info(tr("Time sync completed."));
}

QList<qint64> DevPageUtil::ShownTicked(const QList<qint64>& ticked, const QList<CDeviceBean>& rows, const QTableView* view)
{
    // The lambda maps a row index to that row's device id for ModelEx::ShownTicked.
    return ModelEx::ShownTicked(ticked, rows.size(), view, [&rows](int r) { return qint64(rows.at(r).deviceId); });
}

bool DevPageUtil::ConfirmDelete(const QList<qint64>& ticked)
{
    if (ticked.isEmpty()) {
        PopInfo::Fail(tr("Please select one or more devices."));
        return false;
    }
    return MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the device may affect existing services. Continue?")) == 1;
}

bool DevPageUtil::DeleteTicked(const QList<qint64>& ticked)
{
    if (!ConfirmDelete(ticked))
        return false;
    // The service takes a std::list, so the ids are copied in their ticked order.
    std::list<long long> ids(ticked.begin(), ticked.end());
    const int result = CServiceManager::GetInstance()->DevDelElements(ids);
    if (result != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
        return false;
    }
    return true;
}

void DevPageUtil::RestartTicked(const QList<qint64>& ticked)
{
    // Exactly one tick is required; zero ticks and several ticks get the same notice.
    if (ticked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to restart the device now?")) != 1)
        return;
    const std::list<long long> ids{ticked.first()};
    const int result = CServiceManager::GetInstance()->DevRebootSystem(ids);
    if (result != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}

void DevPageUtil::OpenDeviceConfig(const CDeviceBean& device)
{
    // An offline device is refused before the factory is consulted.
    if (!IsOnlineStatus(device.status)) {
        PopInfo::Fail(tr("The device is offline."));
        return;
    }
    const DevEncode::EncodeCfgFactory factory = DevEncode::GetEncodeCfgFactory();
    // With no factory installed the action does nothing, without a notice.
    if (!factory)
        return;
    // The dialog gets no parent and is owned here, so it is deleted once Exec returns.
    std::unique_ptr<QDialog> dlg(factory(device, nullptr));
    if (dlg)
        UiSeam::Exec(dlg.get());
}
