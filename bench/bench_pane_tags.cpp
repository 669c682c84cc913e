// 64 channels x 10 000 tags, and as many locks, handed to a pane's playback controller as the
// worker answers a search over channels (OnFinishTagsSearch, OnFinishLockSearch), against a
// baseline that copies the map and stable-sorts each list (std::stable_sort of a vector copy),
// in the same run. Times are the best of five rounds; both must give the same order (time
// order, equal times in arrival order).
#include "video_defs.h"
#include "video_playback_mgr.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kChannels = 64;
constexpr int kPerChannel = 10000;

ChnTagMap makeTags(quint32 seed)
{
    QRandomGenerator rnd(seed);
    ChnTagMap map;
    for (int c = 0; c < kChannels; ++c) {
        RECORDTAG_LIST& l = map[CHN_ID(100 + c)];
        for (int i = 0; i < kPerChannel; ++i) {
            CPlaybackTagInfo t;
            t.chnId = 100 + c;
            t.tagTime = N_TIME_T(1700000000 + rnd.bounded(86400 / 8));   // many equal times
            t.tagId = std::to_string(i);
            t.tagName = "tag";
            l.push_back(t);
        }
    }
    return map;
}

ChnLockMap makeLocks(quint32 seed)
{
    QRandomGenerator rnd(seed);
    ChnLockMap map;
    for (int c = 0; c < kChannels; ++c) {
        RECORDLOCK_LIST& l = map[CHN_ID(100 + c)];
        for (int i = 0; i < kPerChannel; ++i) {
            CPlaybackLockInfo k;
            k.chnId = 100 + c;
            k.startTime = N_TIME_T(1700000000 + rnd.bounded(86400 / 8));
            k.endTime = k.startTime + 60;
            k.lockId = std::to_string(i);
            l.push_back(k);
        }
    }
    return map;
}

template <class Map, class Key> Map baseline(const Map& in, Key key)
{
    Map out = in;
    for (auto& kv : out) {
        std::vector<typename Map::mapped_type::value_type> v(kv.second.begin(), kv.second.end());
        std::stable_sort(v.begin(), v.end(), [&key](const auto& a, const auto& b) { return key(a) < key(b); });
        kv.second.assign(v.begin(), v.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterVideoMetaTypes();
    VideoPlaybackMgr mgr(nullptr, nullptr, 0);
    const ChnTagMap tags = makeTags(7);
    const ChnLockMap locks = makeLocks(11);
    ChnTagMap gotTags;
    ChnLockMap gotLocks;
    QObject::connect(&mgr, QOverload<std::map<CHN_ID, RECORDTAG_LIST>&>::of(&VideoPlaybackMgr::refresh_recordTags),
                     [&](std::map<CHN_ID, RECORDTAG_LIST>& m) { gotTags.swap(m); });
    QObject::connect(&mgr, QOverload<std::map<CHN_ID, RECORDLOCK_LIST>&>::of(&VideoPlaybackMgr::refresh_recordLocks),
                     [&](std::map<CHN_ID, RECORDLOCK_LIST>& m) { gotLocks.swap(m); });

    double bestTags = 1e9, bestLocks = 1e9, bestBaseTags = 1e9, bestBaseLocks = 1e9;
    bool same = true;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(&mgr, "OnFinishTagsSearch", Qt::DirectConnection, Q_ARG(ChnTagMap, tags));
        bestTags = std::min(bestTags, t.nsecsElapsed() / 1e6);
        t.restart();
        QMetaObject::invokeMethod(&mgr, "OnFinishLockSearch", Qt::DirectConnection, Q_ARG(ChnLockMap, locks));
        bestLocks = std::min(bestLocks, t.nsecsElapsed() / 1e6);
        t.restart();
        const ChnTagMap baseTags = baseline(tags, [](const CPlaybackTagInfo& x) { return x.tagTime; });
        bestBaseTags = std::min(bestBaseTags, t.nsecsElapsed() / 1e6);
        t.restart();
        const ChnLockMap baseLocks = baseline(locks, [](const CPlaybackLockInfo& x) { return x.startTime; });
        bestBaseLocks = std::min(bestBaseLocks, t.nsecsElapsed() / 1e6);
        for (const auto& kv : baseTags) {
            const RECORDTAG_LIST& a = kv.second;
            const RECORDTAG_LIST& b = gotTags[kv.first];
            same = same && a.size() == b.size()
                && std::equal(a.begin(), a.end(), b.begin(),
                              [](const CPlaybackTagInfo& x, const CPlaybackTagInfo& y) { return x.tagId == y.tagId; });
        }
        for (const auto& kv : baseLocks)
            same = same && kv.second == gotLocks[kv.first];
    }
    std::printf("%d channels x %d tags: controller %.1f ms, copy + stable_sort %.1f ms\n", kChannels, kPerChannel,
                bestTags, bestBaseTags);
    std::printf("%d channels x %d locks: controller %.1f ms, copy + stable_sort %.1f ms\n", kChannels, kPerChannel,
                bestLocks, bestBaseLocks);
    std::printf("same order as the baseline: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
