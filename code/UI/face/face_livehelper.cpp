/*
 * Static helpers shared by the live pages. They build bare frames, route the channel tree's play
 * signals into the video grid and keep a list of subscribed channels in step with each pane's play
 * changes. They also stop everything at once and maintain the snapshot strip: adding items,
 * trimming it to a cap and stepping its current row with wraparound.
 */
#include "face_livehelper.h"
#include "CCommonUtil.h"
#include "live_video_chn_panel.h"
#include "live_video_manager.h"
#include <QFrame>
#include <QListView>
#include <QListWidget>

QFrame* FaceLiveHelper::MakeFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

void FaceLiveHelper::ConnectTree(LiveVideoChnPanel* tree, LiveVideoManager* grid)
{
    // Each signal is wired to its matching grid slot: single-stream requests to OnPlayStream and
    // group requests to OnPlayGroup.
    QObject::connect(tree, &LiveVideoChnPanel::play_stream, grid, &LiveVideoManager::OnPlayStream);
    QObject::connect(tree, &LiveVideoChnPanel::play_group, grid, &LiveVideoManager::OnPlayGroup);
}

bool FaceLiveHelper::FollowPane(tagSmartSubscribeInfo kind, VIDEO_PLAY_TYPE_E type, CHN_ID chn, N_HWND pane,
                                QList<qint64>& channels)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    int changed = 0;
    // Only the live and none play types act on the subscription; any other type leaves changed at
    // 0, so the function returns false and channels is left untouched.
    if (type == VIDEO_PLAY_LIVE)
        changed = svc->SmartSubscribe(kind, chn, pane);
    else if (type == VIDEO_PLAY_NONE)
        changed = svc->SmartUnsubscribe(kind, pane);
    // A zero result from the service means no change, so channels keeps its previous contents.
    if (changed == 0)
        return false;
    // The whole list is reloaded from the service, not patched, so channels ends up exactly equal
    // to the service's list, converted from long long to qint64.
    std::list<long long> subscribed;
    svc->SmartSubscribeGetList(kind, subscribed);
    channels.clear();
    for (long long c : subscribed)
        channels.append(c);
    return true;
}

void FaceLiveHelper::StopAll(VideoManager* grid, DevicePanel* tree)
{
    // Subscriptions are cleared first, then the panes are stopped, then the tree is reset and
    // refreshed.
    CServiceManager::GetInstance()->SmartSubscribeClear();
    grid->ClearScreen();
    tree->ClearFilterAndRefresh();
}

void FaceLiveHelper::InitSnapStrip(QListWidget* list, const QSize& iconSize)
{
    list->setViewMode(QListView::IconMode);
    list->setIconSize(iconSize);
    list->setMovement(QListView::Static);
    list->setSortingEnabled(true);
}

void FaceLiveHelper::AddSnapItem(QListWidget* list, QListWidgetItem* item, const QPixmap& icon, N_TIME_T time, int max)
{
    item->setIcon(QIcon(icon));
    item->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(time)));
    item->setTextAlignment(Qt::AlignLeft);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // After the descending sort, the rows past max are the last ones; takeItem only detaches an
    // item, so it must be deleted here. With max 20 and 21 items, one item is removed.
    list->sortItems(Qt::DescendingOrder);
    while (list->count() > max)
        delete list->takeItem(list->count() - 1);
}

QListWidgetItem* FaceLiveHelper::StepSnapStrip(QListWidget* list, int step)
{
    const int n = list->count();
    // Returning early on an empty strip keeps Wrap from computing a modulo by zero.
    if (n == 0)
        return nullptr;
    // Wrap handles both ends. With no current row (-1) and step 1 over 5 rows the result is row 0;
    // from row 0 with step -1 it is ((-1 % 5) + 5) % 5 = 4, the last row.
    QListWidgetItem* item = list->item(Wrap(list->currentRow(), step, n));
    list->setCurrentItem(item);
    return item;
}
