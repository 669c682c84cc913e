// The recording list holding 16 channels x 1,000 recordings (a week's event search): SetRecords
// builds the tree against filling a QStandardItemModel with the same rows in the same run,
// 11 alternating pairs (median ratio, min, max); then SetPlayTime inside the marked recording,
// which must rebuild nothing.
#include "CServiceManager.h"
#include "playback_fileview.h"
#include "CCommonUtil.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs f once and returns the wall time in milliseconds, from the nanosecond count.
double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "bench-Adm1n");
    QApplication app(argc, argv);
    // The service alone, as the client uses it (the test library is not linked in).
    const int started = CServiceManager::GetInstance()->StartupService();
    // A login is tried only if the service started; -1 marks a skipped login. A non-zero result
    // from either step ends the run with code 1 and prints both codes.
    const int logged = started == 0 ? CServiceManager::GetInstance()->SessionLogin("admin", "bench-Adm1n", 0) : -1;
    if (started != 0 || logged != 0) {
        std::fprintf(stderr, "service start %d, login %d\n", started, logged);
        return 1;
    }

    // 16 real channels of the demo site.
    QList<CHN_ID> chans;
    std::list<long long> devices;
    CServiceManager* svc = CServiceManager::GetInstance();
    // Walks the video channels of every encode device and keeps the first 16 channel ids.
    svc->DevGetDeviceList(DEVICE_TYPE_ENCODE, devices);
    for (long long d : devices) {
        std::list<CChannelBean> l;
        svc->DevGetChannelList(d, CHANNEL_TYPE_VIDEO, 0, l);
        for (const CChannelBean& c : l)
            if (chans.size() < 16)
                chans << c.channelId;
    }
    if (chans.size() < 16) {
        std::fprintf(stderr, "only %d channels\n", int(chans.size()));
        return 1;
    }
    // Each channel gets 1,000 recordings of 300 s, one every 600 s, starting a week ago. Even i go
    // to the center and odd i to the device, so each source gets 500. For example, i = 3 runs from
    // start + 1800 to start + 2100 on the device.
    const N_TIME_T start = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()) - 7 * 86400;
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> records;
    for (CHN_ID chn : chans) {
        for (int i = 0; i < 1000; ++i) {
            CRecordBean r;
            r.chnId = chn;
            r.source = i % 2 ? RECORD_SRC_DEVICE : RECORD_SRC_CENTER;
            r.beginTime = start + N_TIME_T(i) * 600;
            r.endTime = r.beginTime + 300;
            records[chn][RECORD_SRC_E(r.source)].push_back(r);
        }
    }

    // Both views are shown at the same size, and events are processed before timing, so the first
    // show is not part of any pair.
    PlaybackFileView view;
    view.resize(270, 600);
    view.show();
    QTreeView plainView;
    QStandardItemModel plain;
    plainView.setModel(&plain);
    plainView.resize(270, 600);
    plainView.show();
    app.processEvents();

    // Rebuilds the plain tree from scratch: one item per channel, named through GetChnInfo, then
    // one child per record with its text, address and source icon, then expands everything.
    const auto baseline = [&]() {
        plain.clear();
        QStandardItem* root = plain.invisibleRootItem();
        for (auto chn = records.cbegin(); chn != records.cend(); ++chn) {
            CChannelBean c;
            svc->GetChnInfo(chn.key(), c);
            auto* ci = new QStandardItem(QString::fromStdString(c.name));
            for (const RECORD_LIST& list : chn.value())
                for (const CRecordBean& r : list) {
                    auto* ri = new QStandardItem(PlaybackFileView::RecordText(r));
                    // The stored address points into records, which is not changed while the
                    // timing runs.
                    ri->setData(QVariant(qulonglong(reinterpret_cast<quintptr>(&r))));
                    ri->setIcon(QIcon(PlaybackFileView::GetSourceIcon(r.source)));
                    ci->appendRow(ri);
                }
            root->appendRow(ci);
        }
        plainView.expandAll();
    };
    std::vector<double> ratios, ours, theirs;
    // Each pair times SetRecords and then the baseline. After sorting the 11 values, index 5 is
    // the median.
    for (int i = 0; i < 11; ++i) {
        const double a = timeMs([&]() { view.SetRecords(records); });
        const double b = timeMs(baseline);
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    std::printf("SetRecords 16 x 1000: median %.1f ms; QStandardItemModel %.1f ms; ratio median %.2f (min %.2f, "
                "max %.2f)\n",
                ours[5], theirs[5], ratios[5], ratios.front(), ratios.back());

    // Play time inside the marked recording: no rebuild.
    view.SetPlaySource(RECORD_SRC_CENTER);
    // t0 is 10 s into the first center recording of the first channel. s % 280 equals s for s
    // below 200, so the play times run from 11 to 209 s into that 300 s recording.
    const N_TIME_T t0 = records[chans[0]][RECORD_SRC_E(RECORD_SRC_CENTER)].front().beginTime + 10;
    view.SetPlayTime(int(t0));
    // The rebuild count is taken before and after the loop, and the difference is printed.
    const int before = view.RebuildCount();
    const double inside = timeMs([&]() {
        for (int s = 1; s < 200; ++s)
            view.SetPlayTime(int(t0 + s % 280));
    });
    std::printf("SetPlayTime x199 inside the marked recording: %.3f ms, rebuilds %d\n", inside,
                view.RebuildCount() - before);
    std::fflush(stdout);
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
