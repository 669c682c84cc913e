// 64 channels x 2 500 and x 10 000 tags, and as many locks, handed to a pane's playback
// controller as the worker answers a search over channels (OnFinishTagsSearch,
// OnFinishLockSearch), against a baseline that copies the map and stable-sorts each list
// (std::stable_sort of a vector copy), in the same run. Rounds alternate which side runs first;
// printed are the median, min and max of the per-round ratios and the growth of the time per
// item from the small to the large size. Both must give the same order (time order, equal times
// in arrival order).
#include "video_defs.h"
#include "video_playback_mgr.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The channel ids are 100 to 163.
constexpr int kChannels = 64;
// Seven rounds, an odd count, so each median is one measured value and not an average of two.
constexpr int kRounds = 7;

// A fixed seed gives the same input on every run. Times are drawn from only 10800 seconds, so with
// 2500 or 10000 entries per channel many times repeat. tagId holds the arrival index, which lets
// the order of equal times be checked later.
ChnTagMap makeTags(quint32 seed, int kPerChannel)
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

// Built like the tags but with its own seed (11). Each lock spans 60 seconds from its start time.
ChnLockMap makeLocks(quint32 seed, int kPerChannel)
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

// Copies the whole map, then sorts each channel's list through a vector with std::stable_sort on
// the given key. Because the sort is stable, equal keys keep their arrival order, and this is the
// order the controller must match.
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


// For an even count, averages the two middle values, e.g. {1,2,3,4} gives 2.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msOf(const std::function<void()>& fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e6;
}

// Holds the medians for one size, plus the per-round ratios whose spread is printed.
struct Result
{
    double tags = 0, baseTags = 0, locks = 0, baseLocks = 0;   // medians, ms
    std::vector<double> tagRatio, lockRatio;
};

void printRatio(const char* what, const std::vector<double>& r)
{
    std::printf("    %s controller/baseline median %.3f (min %.3f, max %.3f)\n", what, median(r),
                *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterVideoMetaTypes();
    VideoPlaybackMgr mgr(nullptr, nullptr, 0);
    ChnTagMap gotTags;
    ChnLockMap gotLocks;
    // The lambda swaps the emitted map into gotTags, taking its contents without copying them.
    QObject::connect(&mgr, QOverload<std::map<CHN_ID, RECORDTAG_LIST>&>::of(&VideoPlaybackMgr::refresh_recordTags),
                     [&](std::map<CHN_ID, RECORDTAG_LIST>& m) { gotTags.swap(m); });
    QObject::connect(&mgr, QOverload<std::map<CHN_ID, RECORDLOCK_LIST>&>::of(&VideoPlaybackMgr::refresh_recordLocks),
                     [&](std::map<CHN_ID, RECORDLOCK_LIST>& m) { gotLocks.swap(m); });

    // A single flag is kept across every round and both sizes, so one mismatch anywhere makes the
    // exit code 1.
    bool same = true;
    std::vector<Result> results;
    const int sizes[] = {2500, 10000};
    for (const int perChannel : sizes) {
        const ChnTagMap tags = makeTags(7, perChannel);
        const ChnLockMap locks = makeLocks(11, perChannel);
        std::vector<double> t, bt, l, bl;
        Result res;
        for (int round = 0; round < kRounds; ++round) {
            ChnTagMap baseTags;
            ChnLockMap baseLocks;
            const auto controller = [&]() {
                t.push_back(msOf([&]() {
                    // With Qt::DirectConnection the slot runs synchronously in this thread, so
                    // msOf measures the whole call.
                    QMetaObject::invokeMethod(&mgr, "OnFinishTagsSearch", Qt::DirectConnection, Q_ARG(ChnTagMap, tags));
                }));
                l.push_back(msOf([&]() {
                    QMetaObject::invokeMethod(&mgr, "OnFinishLockSearch", Qt::DirectConnection, Q_ARG(ChnLockMap, locks));
                }));
            };
            const auto base = [&]() {
                bt.push_back(msOf([&]() { baseTags = baseline(tags, [](const CPlaybackTagInfo& x) { return x.tagTime; }); }));
                bl.push_back(msOf([&]() { baseLocks = baseline(locks, [](const CPlaybackLockInfo& x) { return x.startTime; }); }));
            };
            // Even rounds run the controller first and odd rounds the baseline first, so neither
            // side always gets the warmer caches.
            if (round % 2 == 0) {
                controller();
                base();
            } else {
                base();
                controller();
            }
            // Each round's ratio uses the values just pushed for that round.
            res.tagRatio.push_back(t.back() / bt.back());
            res.lockRatio.push_back(l.back() / bl.back());
            // Tags are compared by tagId, which is the arrival index. Matching ids position by
            // position therefore means the same time order with ties kept in arrival order. If a
            // channel is absent from gotTags, operator[] inserts an empty list, the sizes differ,
            // and the flag becomes false.
            for (const auto& kv : baseTags) {
                const RECORDTAG_LIST& a = kv.second;
                const RECORDTAG_LIST& b = gotTags[kv.first];
                same = same && a.size() == b.size()
                    && std::equal(a.begin(), a.end(), b.begin(),
                                  [](const CPlaybackTagInfo& x, const CPlaybackTagInfo& y) { return x.tagId == y.tagId; });
            }
            // Each lock list is compared whole with the lists' own ==.
            for (const auto& kv : baseLocks)
                same = same && kv.second == gotLocks[kv.first];
        }
        res.tags = median(t);
        res.baseTags = median(bt);
        res.locks = median(l);
        res.baseLocks = median(bl);
        std::printf("%d channels x %d, %d rounds alternating which runs first\n", kChannels, perChannel, kRounds);
        std::printf("    tags: controller %.1f ms, copy + stable_sort %.1f ms (medians)\n", res.tags, res.baseTags);
        printRatio("tags: ", res.tagRatio);
        std::printf("    locks: controller %.1f ms, copy + stable_sort %.1f ms (medians)\n", res.locks, res.baseLocks);
        printRatio("locks:", res.lockRatio);
        results.push_back(res);
    }
    // items is 4 (10000 / 2500). A growth figure of 1.00 means time grows linearly with size, so
    // going from 10 ms to 48 ms prints 48 / 10 / 4 = 1.20.
    const double items = double(sizes[1]) / sizes[0];
    std::printf("growth of the time per item from %d to %d per channel: tags %.2f (baseline %.2f), locks %.2f (baseline %.2f)\n",
                sizes[0], sizes[1], results[1].tags / results[0].tags / items, results[1].baseTags / results[0].baseTags / items,
                results[1].locks / results[0].locks / items, results[1].baseLocks / results[0].baseLocks / items);
    std::printf("same order as the baseline: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
