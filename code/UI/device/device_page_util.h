#pragma once
// Checks and steps the device list pages share: the device-management right, restart, the
// configuration dialog and the choice of the devices a time sync goes to.
#include <QCoreApplication>
#include <QList>
#include <list>

struct CBatchTaskResult;
struct CDeviceBean;
class QTableView;

class DevPageUtil
{
    Q_DECLARE_TR_FUNCTIONS(DevPageUtil)
public:
    // The logged-in user holds device management (permission 28).
    static bool CanManage();
    // A time sync may start: something is ticked and no sync runs (else the notice).
    static bool CanStartTimeSync(const QList<qint64>& ticked, bool syncRunning);
    // The ticked devices a time sync goes to: online ones whose own channel carries the
    // time-sync right, after the operator agreed; empty when none qualifies or declined.
    static QList<qint64> TimeSyncTargets(const QList<qint64>& ticked);
    // The ticked devices the table shows: ticks on rows the filter hides, or of devices no
    // longer listed, are left out (a delete never reaches a device the operator cannot see).
    static QList<qint64> ShownTicked(const QList<qint64>& ticked, const QList<CDeviceBean>& rows, const QTableView* view);
    // Deleting may go ahead: something is ticked (else the notice) and the operator agreed.
    static bool ConfirmDelete(const QList<qint64>& ticked);
    // Deletes the ticked devices after ConfirmDelete; a refusal shows its text. True when deleted.
    static bool DeleteTicked(const QList<qint64>& ticked);
    // Restarts the one ticked device after the question; a refusal shows its text.
    static void RestartTicked(const QList<qint64>& ticked);
    // The device's encoding configuration dialog through the installed factory, when online.
    static void OpenDeviceConfig(const CDeviceBean& device);
    // "Time sync completed." when every device succeeded, else the batch summary.
    static void ReportTimeSync(const std::list<CBatchTaskResult>& results);
};
