#pragma once
// What the live recognition pages share: the grid of panes fed by the channel tree, the
// recognition subscriptions that follow the panes, the strip of newest snapshots, the
// newest-first alarm lists and the records that events carry.
#include "CServiceManager.h"
#include "video_defs.h"
#include <QList>

class DevicePanel;
class LiveVideoChnPanel;
class LiveVideoManager;
class QFrame;
class QListWidget;
class QListWidgetItem;
class QPixmap;
class QSize;
class QWidget;
class VideoManager;

class FaceLiveHelper
{
public:
    // Rows an alarm list keeps.
    static constexpr int kMaxAlarms = 100;

    // A borderless frame with its object name.
    static QFrame* MakeFrame(QWidget* parent, const char* name);
    // A layout of the widget without spacing or margins.
    template <typename Box>
    static Box* TightLayout(QWidget* widget)
    {
        auto* layout = new Box(widget);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        return layout;
    }
    // The tree's play requests go to the grid.
    static void ConnectTree(LiveVideoChnPanel* tree, LiveVideoManager* grid);
    // Subscribes a pane that went live and unsubscribes one that stopped; true when the kind's
    // subscribed channels changed, then with channels reloaded.
    static bool FollowPane(tagSmartSubscribeInfo kind, VIDEO_PLAY_TYPE_E type, CHN_ID chn, N_HWND pane,
                           QList<qint64>& channels);
    // Ends every subscription, stops every pane and reloads the tree.
    static void StopAll(VideoManager* grid, DevicePanel* tree);

    // Icon view of fixed pictures that stay where they are, sorted.
    static void InitSnapStrip(QListWidget* list, const QSize& iconSize);
    // Gives a new item of the strip its picture and time, sorts the strip newest first and drops
    // the oldest items beyond max.
    static void AddSnapItem(QListWidget* list, QListWidgetItem* item, const QPixmap& icon, N_TIME_T time, int max);
    // Moves the strip's current row by step, wrapping at both ends; the new current item (null
    // when the strip is empty).
    static QListWidgetItem* StepSnapStrip(QListWidget* list, int step);
    // The row step rows from row among count rows, wrapping at both ends.
    static int Wrap(int row, int step, int count) { return ((row + step) % count + count) % count; }

    // Puts row on top of a newest-first list, dropping the oldest beyond kMaxAlarms.
    template <typename Row>
    static void PushFront(QList<Row>& list, const Row& row)
    {
        list.prepend(row);
        if (list.size() > kMaxAlarms)
            list.removeLast();
    }

    // The rows of all from one of the channels, in order.
    template <typename Row>
    static void KeepChannels(const QList<Row>& all, const QList<qint64>& channels, QList<Row>& out)
    {
        out.clear();
        for (const Row& r : all)
            if (channels.contains(qint64(r.channelId)))
                out.append(r);
    }

    // The record an event carries, or null.
    template <typename Record>
    static Record* Payload(const CEventBean* event)
    {
        return reinterpret_cast<Record*>(static_cast<quintptr>(event->B));
    }

    // A copy of the record an event carries, as an event's payload (0 when it carries none).
    template <typename Record>
    static long long CopyPayload(const CEventBean* event)
    {
        const Record* record = Payload<Record>(event);
        return record ? static_cast<long long>(reinterpret_cast<quintptr>(new Record(*record))) : 0;
    }
};
