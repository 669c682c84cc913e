// Device tree and readings figures, each against a baseline doing the same work in the same run,
// the two alternated and compared pair by pair (median ratio with min and max):
// - readings: a process loading the readings table against `grep -c kMandarin` over the text file;
// - build: the device panel's own rebuild from the service against a QStandardItemModel holding
//   the same nodes and roles read through the same service calls, time and heap;
// - filter: typing and erasing Chinese and Latin keys in the panel's search box, each transition
//   timed once in processor time of the GUI thread (worst and median; wall time beside it), against
//   a recursive QSortFilterProxyModel on the baseline, the two alternating which goes first;
// - growth at 10k, 100k and 1M channels (1M built straight into the models, without the service),
//   keystrokes included.
// Usage: bench_tree [max channels: 10000 | 100000 | 1000000] [model]
#include "bench_stats.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "tree_device_panel.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "CCommonUtil.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so that child processes inherit the environment, including the variables
// main sets with qputenv.
extern char** environ;

namespace {

using benchstats::Stats;
using benchstats::stats;

// Monotonic wall time in milliseconds, used where whole processes or builds are timed.
double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Processor time of the calling thread: the GUI thread does all of a keystroke's work.
double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Bytes in use, the large blocks malloc maps on their own included.
size_t heapBytes()
{
    malloc_trim(0);
    const struct mallinfo2 mi = mallinfo2();
    // glibc's bytes allocated from the heap plus those in separately mapped blocks; callers
    // subtract a reading taken before the work.
    return mi.uordblks + mi.hblkhd;
}

// Wall time of one whole process, its output discarded.
double runProcess(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const double t0 = nowMs();
    pid_t pid = 0;
    // posix_spawnp searches PATH, so a bare "grep" resolves without a full path.
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&fa);
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double t = nowMs() - t0;
    posix_spawn_file_actions_destroy(&fa);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

// Runs a and b alternately (a first in even pairs, b first in odd ones); ratios a/b per pair.
Stats pairedRatio(int pairs, const std::function<double()>& a, const std::function<double()>& b,
                  Stats* aStats = nullptr, Stats* bStats = nullptr)
{
    std::vector<double> ratios, as, bs;
    for (int i = 0; i < pairs; ++i) {
        double x, y;
        if (i % 2 == 0) {
            x = a();
            y = b();
        } else {
            y = b();
            x = a();
        }
        as.push_back(x);
        bs.push_back(y);
        ratios.push_back(x / y);
    }
    if (aStats)
        *aStats = stats(as);
    if (bStats)
        *bStats = stats(bs);
    return stats(ratios);
}

// ---- readings ----

void benchReadings(const QString& dir)
{
    // The module directory is concatenated directly, so it must end with a separator for these
    // paths to be right.
    const QString text = dir + QStringLiteral("res/Unihan_Readings.txt");
    const QString table = dir + QLatin1String(PinyinManager::kTableFile);
    const QString loader = dir + QStringLiteral("bench_readings_load");
    const QString mapper = dir + QStringLiteral("bench_readings_map");
    // Without any of the four files the readings figures are skipped and the rest of main goes on.
    if (!QFile::exists(text) || !QFile::exists(table) || !QFile::exists(loader) || !QFile::exists(mapper)) {
        std::printf("readings: files missing beside the benchmark\n");
        return;
    }
    const std::vector<std::string> map{mapper.toStdString(), table.toStdString()};
    const std::vector<std::string> load{loader.toStdString(), table.toStdString()};
    const std::vector<std::string> grep{"grep", "-c", "kMandarin", text.toStdString()};
    // These runs are untimed; their results are discarded.
    for (int i = 0; i < 5; ++i) { // warm the page cache and the loader
        runProcess(map);
        runProcess(load);
        runProcess(grep);
    }
    Stats a, b;
    // 41 pairs, an odd count, so the median ratio is one measured pair rather than an average of
    // two.
    const Stats r = pairedRatio(41, [&] { return runProcess(map); }, [&] { return runProcess(grep); }, &a, &b);
    std::printf("readings, whole processes, 41 pairs: table mapped and checked by the client's mapper %.2f ms vs "
                "grep -c kMandarin %.2f ms (medians); ratio median %.2f, min %.2f, max %.2f (goal <= 1.0)\n",
                a.median, b.median, r.median, r.min, r.max);
    Stats c;
    const Stats q = pairedRatio(21, [&] { return runProcess(load); }, [&] { return runProcess(grep); }, &c);
    std::printf("  (the same table into PinyinTable's strings, in a process with Qt Core: %.2f ms, ratio median %.2f, "
                "min %.2f, max %.2f)\n",
                c.median, q.median, q.min, q.max);
    const std::vector<std::string> loadText{loader.toStdString(), text.toStdString()};
    // The same loader is pointed at the text file, giving the cost of parsing it against the same
    // grep baseline.
    const Stats t = pairedRatio(11, [&] { return runProcess(loadText); }, [&] { return runProcess(grep); });
    std::printf("  (parsing the text file instead, for comparison: ratio median %.2f, min %.2f, max %.2f)\n",
                t.median, t.min, t.max);
    std::vector<double> inProcess;
    for (int i = 0; i < 11; ++i) {
        const double t0 = nowMs();
        // The manager is destroyed at the end of each pass, after its time has been recorded, so
        // only construction is measured.
        PinyinManager pm(table);
        inProcess.push_back(nowMs() - t0);
    }
    std::printf("  PinyinManager constructed from the table in process: median %.3f ms\n", stats(inProcess).median);
}

// ---- the site ----

const char* const kPlaces[] = {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安", "重庆",
                               "天津", "苏州", "长沙", "郑州", "青岛", "沈阳", "大连", "厦门", "宁波", "合肥"};
const char* const kSpots[] = {"大厅", "东门", "西门", "停车场", "仓库", "走廊", "电梯", "前台", "机房", "楼梯",
                              "Lobby", "Gate", "Yard", "Dock", "Office", "Hall", "Roof", "Exit", "Store", "Lab"};

QString deviceName(int d)
{
    // Place cycles with d % 20 and spot with (d / 20) % 20, so names repeat their prefix every 400
    // devices; the number is padded to at least four digits, e.g. d = 42 gives place 2, spot 2 and
    // " NVR-0042".
    return QString::fromUtf8(kPlaces[d % 20]) + QString::fromUtf8(kSpots[(d / 20) % 20])
           + QStringLiteral(" NVR-%1").arg(d, 4, 10, QLatin1Char('0'));
}

// A depth-first walk from parent 0 that keeps only organisations of kind 0 but descends into every
// organisation; the calls' return values are ignored, so a failed read simply ends that branch.
QList<ORG_ID> allOrgs()
{
    QList<ORG_ID> out;
    std::function<void(ORG_ID)> walk = [&](ORG_ID parent) {
        std::list<COrgBean> orgs;
        CServiceManager::GetInstance()->OrgGetOrgList(parent, orgs);
        for (const COrgBean& o : orgs) {
            if (o.kind == 0)
                out.append(o.id);
            walk(o.id);
        }
    };
    walk(0);
    return out;
}

// Adds devices of 100 video channels each, spread over the site's organisations.
void seedDevices(int from, int to)
{
    // Static, so the walk runs only on the first call; organisations created afterwards are not
    // used for later seeds.
    static const QList<ORG_ID> orgs = allOrgs();
    if (orgs.isEmpty())
        return;
    for (int d = from; d < to; ++d)
        SvcTesting::AddDevice(orgs.at(d % orgs.size()), 1, deviceName(d), 100);
    SvcTesting::WaitEvents();
}

// The device panel with what the benchmark drives.
class Panel : public DevicePanel
{
public:
    // Exposes DevicePanel's model, tree view and search box, which the benchmark drives directly.
    Panel() : DevicePanel(nullptr) {}
    TreeModel* model() const { return m_pModel; }
    TreeViewEx* view() const { return ui->treeView; }
    SearchEdit* search() const { return ui->oSearchEdit; }
};

// The baseline: the same service reads, the same nodes with the same data as item roles.
enum { RoleId = Qt::UserRole + 1, RoleType, RoleStatus, RoleSort, RoleIcon };

QStandardItem* stdItem(const QString& text, long long id, int type, int status, int sort, const QString& icon)
{
    auto* item = new QStandardItem(text);
    // The 64-bit id is stored as qlonglong so that channel ids above 32 bits survive.
    item->setData(QVariant(qlonglong(id)), RoleId);
    item->setData(type, RoleType);
    item->setData(status, RoleStatus);
    item->setData(sort, RoleSort);
    item->setData(icon, RoleIcon);
    return item;
}

// Recursive: online and total are reset, then summed over child organisations and devices. An
// organisation whose reads fail or that has neither devices nor children adds no node. Child
// organisations are appended before devices.
void stdOrg(QStandardItem* parent, const COrgBean& org, int& online, int& total)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    online = total = 0;
    std::list<CDeviceBean> devices;
    std::list<COrgBean> children;
    if (svc->OrgGetDevList(org.id, devices) != 0 || svc->OrgGetOrgList(org.id, children) != 0)
        return;
    if (devices.empty() && children.empty())
        return;
    // The organisation with id 1 is shown as "root" instead of its own name.
    QStandardItem* node = stdItem(org.id == 1 ? QStringLiteral("root") : QString::fromStdString(org.name), org.id,
                                  TREE_NODE_ORG, 0, 0, QStringLiteral(":/pic/widget/org_normal.png"));
    for (const COrgBean& c : children) {
        int o = 0, t = 0;
        stdOrg(node, c, o, t);
        online += o;
        total += t;
    }
    for (const CDeviceBean& d : devices) {
        std::list<CChannelBean> channels;
        // Walks every channel type from CHANNEL_TYPE_VIDEO to CHANNEL_TYPE_RING as consecutive
        // integers; a type whose read fails contributes nothing, and splice moves the part's nodes
        // without copying them.
        for (int kind = CHANNEL_TYPE_VIDEO; kind <= CHANNEL_TYPE_RING; ++kind) {
            std::list<CChannelBean> part;
            if (svc->DevGetChannelList(d.deviceId, static_cast<tagChannelType>(kind), 0, part) == 0)
                channels.splice(channels.end(), part);
        }
        QStandardItem* dev = stdItem(QString::fromStdString(d.name), d.deviceId, TREE_NODE_DEVICE, d.status, 0,
                                     DevicePanel::DeviceIcon(d));
        int o = 0, t = 0;
        QList<QStandardItem*> rows;
        rows.reserve(int(channels.size()));
        for (const CChannelBean& c : channels) {
            rows.append(stdItem(QString::fromStdString(c.name), c.channelId, DevicePanel::ChannelNodeType(c), c.status,
                                c.sortNumber, TxtRc::GetChannelIcon(c, false)));
            ++t;
            o += IsOnlineStatus(c.status);
        }
        // The channels are appended in one call, after which the device text gets its counts, e.g.
        // "name(3/100)" with 3 of 100 online.
        dev->appendRows(rows);
        dev->setText(dev->text() + QStringLiteral("(%1/%2)").arg(o).arg(t));
        node->appendRow(dev);
        online += o;
        total += t;
    }
    node->setText(node->text() + QStringLiteral("(%1/%2)").arg(online).arg(total));
    parent->appendRow(node);
}

// Owns its model through a raw pointer, deleted in Drop; the view and proxy are members that only
// refer to it.
struct StdTree
{
    QStandardItemModel* model = nullptr;
    QTreeView view;
    QSortFilterProxyModel proxy;

    StdTree()
    {
        view.resize(300, 800);
        proxy.setRecursiveFilteringEnabled(true);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    }
    ~StdTree() { Drop(); }
    // Detaches the view and the proxy before deleting the model so neither keeps a pointer to it;
    // calling it with no model is harmless.
    void Drop()
    {
        view.setModel(nullptr);
        proxy.setSourceModel(nullptr);
        delete model;
        model = nullptr;
    }
    // Drops the previous model and builds a new one from the service, as a panel rebuild does.
    void Build()
    {
        // The timed build therefore also pays for freeing the previous model.
        Drop();
        model = new QStandardItemModel;
        std::list<COrgBean> orgs;
        CServiceManager::GetInstance()->OrgGetOrgList(0, orgs);
        for (const COrgBean& o : orgs) {
            int on = 0, t = 0;
            stdOrg(model->invisibleRootItem(), o, on, t);
        }
        view.setModel(model);
        // Only top-level rows are expanded; doItemsLayout lays the view out synchronously so the
        // layout is inside the measured time.
        for (int r = 0; r < model->rowCount(); ++r)
            view.expand(model->index(r, 0));
        view.doItemsLayout();
    }
    // Needs a built model; the top rows are expanded again because expansion belongs to the
    // indexes of the model the view shows, here the proxy's.
    void UseProxy()
    {
        proxy.setSourceModel(model);
        view.setModel(&proxy);
        for (int r = 0; r < proxy.rowCount(); ++r)
            view.expand(proxy.index(r, 0));
        view.doItemsLayout();
    }
};

double timePanelBuild(Panel& p)
{
    const double t0 = nowMs();
    // Wall time of the panel's own rebuild plus a synchronous layout, matching what timeStdBuild
    // includes.
    p.ClearFilterAndRefresh();
    p.view()->DoItemsLayout();
    return nowMs() - t0;
}

double timeStdBuild(StdTree& s)
{
    const double t0 = nowMs();
    s.Build();
    return nowMs() - t0;
}

// Keystrokes: each key typed character by character, then erased, each transition timed once.
QStringList keys()
{
    // 28 characters in all (4 + 10 + 7 + 5 + 2), each typed and then erased, so one pass makes 56
    // transitions.
    return {QString::fromUtf8("北京大厅"), QStringLiteral("nvr-0042 1"), QString::fromUtf8("停车场 NVR"),
            QStringLiteral("lobby"), QStringLiteral("zq")};
}

// Processor times per keystroke (ours, base, ratios) and our wall times.
struct KeyTimes
{
    // Processor and wall times of our steps; base and ratios are filled only when a baseline is
    // driven.
    std::vector<double> ours, oursWall, base, ratios;
    QString worstTransition;
    double worst = 0;

    void Add(double cpu, double wall, const QString& transition)
    {
        ours.push_back(cpu);
        oursWall.push_back(wall);
        // Strictly greater, so on a tie the earlier transition stays the named worst.
        if (cpu > worst) {
            worst = cpu;
            worstTransition = transition;
        }
    }
};

struct Timed
{
    double cpu, wall;
};

// Processor time of the calling thread and wall time of the same work, read around it together.
Timed timed(const std::function<void()>& work)
{
    const double c0 = cpuMs(), w0 = nowMs();
    work();
    return {cpuMs() - c0, nowMs() - w0};
}

// A Latin key as a key press; other characters as an input method commits them.
void typeChar(QLineEdit* edit, QChar c)
{
    // QTest::keyClick takes a single Latin-1 character, so anything outside ASCII is delivered as
    // an input-method commit instead.
    if (c.unicode() < 0x80) {
        QTest::keyClick(edit, c.toLatin1());
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(QString(c));
    QApplication::sendEvent(edit, &commit);
}

// With s null no baseline runs and only our times are recorded; here it is always given the
// baseline.
void typeAndErase(Panel& p, StdTree* s, KeyTimes& out)
{
    QLineEdit* edit = p.search()->Edit();
    // The user clicks into the search box first: an unfocused box shows its hint and filters nothing.
    p.activateWindow();
    QTest::qWaitForWindowActive(&p);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    // Lets the focus change and click settle before the first timed step.
    QCoreApplication::processEvents();
    // The layout and repaint are forced synchronously so that the work a keystroke causes in the
    // view falls inside the measured time.
    auto oursStep = [&](const std::function<void()>& act) {
        return timed([&] {
            act();
            p.view()->DoItemsLayout();
            p.view()->viewport()->repaint();
        });
    };
    auto baseStep = [&](const QString& key) {
        return timed([&] {
            // The baseline is filtered with the same text the search box holds after the step.
            s->proxy.setFilterFixedString(key);
            s->view.doItemsLayout();
            s->view.viewport()->repaint();
        }).cpu;
    };
    int transitions = 0, unapplied = 0;
    for (const QString& key : keys()) {
        QString typed;
        // Ours and the baseline alternate which goes first.
        auto record = [&](const std::function<void()>& act, const QString& transition) {
            // With a baseline, even-numbered transitions run ours first and odd ones run the
            // baseline first, starting with ours.
            const bool baseFirst = s && (transitions++ % 2);
            double b = 0;
            if (baseFirst)
                b = baseStep(typed);
            const Timed ours = oursStep(act);
            if (s && !baseFirst)
                b = baseStep(typed);
            // After the step the model's filter must equal the typed text; otherwise the
            // keystroke's work may not have happened inside the measurement.
            if (p.model()->Filter() != typed)
                ++unapplied;
            out.Add(ours.cpu, ours.wall, transition);
            if (s) {
                out.base.push_back(b);
                out.ratios.push_back(ours.cpu / b);
            }
        };
        for (const QChar c : key) {
            typed += c;
            record([&] { typeChar(edit, c); }, QStringLiteral("type \"%1\"").arg(typed));
        }
        while (!typed.isEmpty()) {
            // The last backspace empties the box, so each key starts from no filter.
            typed.chop(1);
            record([&] { QTest::keyClick(edit, Qt::Key_Backspace); }, QStringLiteral("erase to \"%1\"").arg(typed));
        }
    }
    if (unapplied)
        std::printf("  %d of %d keystrokes did not reach the model's filter: figures invalid\n", unapplied, transitions);
}

void printKeys(const char* label, const KeyTimes& k)
{
    const Stats o = stats(k.ours);
    const Stats w = stats(k.oursWall);
    std::printf("  %s: %zu keystrokes, processor time worst %.2f ms (%s), median %.2f ms (goal: worst < 16 ms); "
                "wall worst %.2f ms, median %.2f ms",
                label, k.ours.size(), o.max, k.worstTransition.toUtf8().constData(), o.median, w.max, w.median);
    // The baseline's figures are printed only when ratios were collected.
    if (!k.ratios.empty()) {
        const Stats r = stats(k.ratios);
        const Stats b = stats(k.base);
        std::printf("; recursive QSortFilterProxyModel processor time worst %.2f ms, median %.2f ms; per-key ratio median %.3f, "
                    "min %.3f, max %.3f",
                    b.max, b.median, r.median, r.min, r.max);
    }
    std::printf("\n");
}

// The filter index is made in slices while the event loop is idle after a rebuild: total and longest slice.
void printIdleIndex(TreeModel* m)
{
    int slices = 0;
    double total = 0, longest = 0;
    // Each event-loop pass is timed as wall time; if the index is already ready it reports 0 ms in
    // 0 passes.
    while (!m->FilterIndexReady()) {
        const double t0 = nowMs();
        QCoreApplication::processEvents();
        const double t = nowMs() - t0;
        total += t;
        longest = std::max(longest, t);
        ++slices;
    }
    std::printf("  filter index made when idle after the rebuild: %.1f ms in %d event-loop passes, longest %.2f ms\n",
                total, slices, longest);
}

void benchPanel(int devices, int pairs, bool keysToo)
{
    // Heap of each structure, built once on its own.
    size_t panelHeap = 0, stdHeap = 0;
    {
        const size_t m0 = heapBytes();
        StdTree s;
        s.Build();
        stdHeap = heapBytes() - m0;
    }
    {
        const size_t m0 = heapBytes();
        Panel p;
        p.view()->DoItemsLayout();
        panelHeap = heapBytes() - m0;
    }
    Panel p;
    p.resize(300, 800);
    p.show();
    QTest::qWait(100); // the rebuild a shown panel makes runs before the timing
    StdTree s;
    s.Build();
    Stats a, b;
    const Stats r = pairedRatio(pairs, [&] { return timePanelBuild(p); }, [&] { return timeStdBuild(s); }, &a, &b);
    QList<TreeItem*> all;
    // Collects every node so that their count can be printed.
    p.model()->GetAllItems(nullptr, all);
    std::printf("%7d channels (%d nodes), device panel rebuild from the service vs QStandardItemModel (same reads, "
                "nodes, roles), %d pairs: %.1f ms vs %.1f ms (medians), ratio median %.2f, min %.2f, max %.2f; "
                "heap %.1f MB vs %.1f MB, ratio %.2f (goals <= 1.0)\n",
                devices * 100, int(all.size()), pairs, a.median, b.median, r.median, r.min, r.max, panelHeap / 1048576.0,
                stdHeap / 1048576.0, double(panelHeap) / double(stdHeap));
    if (!keysToo)
        return;
    // One more untimed rebuild starts a fresh filter index, whose idle-time construction
    // printIdleIndex then measures.
    timePanelBuild(p);
    printIdleIndex(p.model());
    // The baseline is switched to its proxy and shown so that both sides repaint a visible view on
    // each keystroke.
    s.UseProxy();
    s.view.show();
    KeyTimes k;
    typeAndErase(p, &s, k);
    printKeys("filter through the panel's search box", k);
}

// Keystroke processor time on the model alone by channels: median and worst.
std::map<int, std::pair<double, double>> g_keyGrowth;

// Growth without the service: the nodes the panel makes, added straight to the model.
void benchModelOnly(int devices)
{
    const int perDevice = 100;
    // Names are made before any timing and shared by both builds.
    QVector<QString> names;
    names.reserve(devices);
    for (int d = 0; d < devices; ++d)
        names.append(deviceName(d));
    auto buildOurs = [&](TreeModel& m, TreeViewEx& v) {
        m.BeginReset(false);
        TreeItem* org = nullptr;
        for (int d = 0; d < devices; ++d) {
            // A new region node every 1000 devices; since d = 0 opens the first, org is set before
            // any device is added.
            if (d % 1000 == 0) {
                TreeItem o(nullptr);
                o.bean.value = QVariant(qlonglong(d / 1000 + 1));
                o.bean.text = QStringLiteral("Region %1").arg(d / 1000);
                o.bean.nodeType = TREE_NODE_ORG;
                o.icon = QStringLiteral(":/pic/widget/org_normal.png");
                org = m.AddItem(o, nullptr);
            }
            TreeItem dev(nullptr);
            dev.bean.value = QVariant(qlonglong(100000 + d));
            dev.bean.text = names.at(d);
            dev.bean.nodeType = TREE_NODE_DEVICE;
            dev.icon = QStringLiteral(":/pic/tree_node/dev_nvr.png");
            TreeItem* node = m.AddItem(dev, org);
            for (int c = 0; c < perDevice; ++c) {
                TreeItem ch(nullptr);
                // Channel ids put the channel number above bit 32 and the device number below,
                // e.g. d = 5, c = 0 gives 2^32 + 100005 = 4295067301.
                ch.bean.value = QVariant((qlonglong(c + 1) << 32) | (100000 + d));
                ch.bean.text = names.at(d) + QLatin1Char(' ') + QString::number(c + 1);
                ch.bean.nodeType = TREE_NODE_CHANNEL;
                ch.bean.sortValue = c + 1;
                ch.icon = QStringLiteral(":/pic/tree_node/chn_video.png");
                m.AddItem(ch, node);
            }
        }
        m.EndReset(false, false);
        v.DoItemsLayout();
    };
    auto buildStd = [&](QStandardItemModel& m, QTreeView& v) {
        QStandardItem* org = nullptr;
        for (int d = 0; d < devices; ++d) {
            if (d % 1000 == 0) {
                org = stdItem(QStringLiteral("Region %1").arg(d / 1000), d / 1000 + 1, TREE_NODE_ORG, 0, 0,
                              QStringLiteral(":/pic/widget/org_normal.png"));
                m.invisibleRootItem()->appendRow(org);
            }
            QStandardItem* dev = stdItem(names.at(d), 100000 + d, TREE_NODE_DEVICE, 0, 0,
                                         QStringLiteral(":/pic/tree_node/dev_nvr.png"));
            QList<QStandardItem*> rows;
            rows.reserve(perDevice);
            for (int c = 0; c < perDevice; ++c)
                rows.append(stdItem(names.at(d) + QLatin1Char(' ') + QString::number(c + 1),
                                    (qlonglong(c + 1) << 32) | (100000 + d), TREE_NODE_CHANNEL, 0, c + 1,
                                    QStringLiteral(":/pic/tree_node/chn_video.png")));
            dev->appendRows(rows);
            org->appendRow(dev);
        }
        v.setModel(&m);
        for (int r = 0; r < m.rowCount(); ++r)
            v.expand(m.index(r, 0));
        v.doItemsLayout();
    };
    // 3 pairs at 10000 devices (1M channels), 7 below that.
    const int pairs = devices >= 10000 ? 3 : 7;
    std::vector<double> ratios, ours, base;
    // Overwritten on every pair, so the printed heap comes from the last pair.
    size_t oursHeap = 0, stdHeap = 0;
    for (int i = 0; i < pairs; ++i) {
        // The timed span includes creating the view and model; the heap is read before teardown,
        // and the view is detached before the model is deleted.
        auto runOurs = [&] {
            const size_t m0 = heapBytes();
            const double t0 = nowMs();
            auto* v = new TreeViewEx;
            auto* m = new TreeModel(v, false, false, true, false, 0);
            v->setModel(m);
            buildOurs(*m, *v);
            const double t = nowMs() - t0;
            oursHeap = heapBytes() - m0;
            v->setModel(nullptr);
            delete m;
            delete v;
            return t;
        };
        auto runStd = [&] {
            const size_t m0 = heapBytes();
            const double t0 = nowMs();
            auto* v = new QTreeView;
            auto* m = new QStandardItemModel;
            buildStd(*m, *v);
            const double t = nowMs() - t0;
            stdHeap = heapBytes() - m0;
            v->setModel(nullptr);
            delete m;
            delete v;
            return t;
        };
        double x, y;
        if (i % 2 == 0) {
            x = runOurs();
            y = runStd();
        } else {
            y = runStd();
            x = runOurs();
        }
        ours.push_back(x);
        base.push_back(y);
        ratios.push_back(x / y);
    }
    const Stats r = stats(ratios);
    std::printf("%7d channels, built straight into the model vs QStandardItemModel, %d pairs: %.1f ms vs %.1f ms, "
                "ratio median %.2f, min %.2f, max %.2f; %.2f us per node; heap %.1f MB vs %.1f MB, ratio %.2f\n",
                devices * perDevice, pairs, stats(ours).median, stats(base).median, r.median, r.min, r.max,
                stats(ours).median * 1000.0 / (devices * (perDevice + 1)), oursHeap / 1048576.0, stdHeap / 1048576.0,
                double(oursHeap) / double(stdHeap));

    // Keystrokes on the model alone (the search box is the panel's; here SetFilter is called per key).
    TreeViewEx v;
    v.resize(300, 800);
    TreeModel m(&v, false, false, true, false, 0);
    v.setModel(&m);
    // A separate build for the keystrokes, whose filter index is completed in idle passes before
    // the view is shown.
    buildOurs(m, v);
    printIdleIndex(&m);
    v.show();
    // Shown and painted once before the first key, as the panel is in its own measurement.
    QTest::qWaitForWindowExposed(&v);
    v.viewport()->repaint();
    KeyTimes k;
    std::vector<double> filterPart, layoutPart, paintPart; // processor time of each part
    for (const QString& key : keys()) {
        QString typed;
        auto step = [&](const QString& transition) {
            double c1 = 0, c2 = 0;
            const Timed t = timed([&] {
                const double c0 = cpuMs();
                // SetFilter is called directly with the typed text, so there is no check that the
                // keystroke reached the model.
                m.SetFilter(typed);
                c1 = cpuMs();
                v.DoItemsLayout();
                c2 = cpuMs();
                v.viewport()->repaint();
                filterPart.push_back(c1 - c0);
                layoutPart.push_back(c2 - c1);
                paintPart.push_back(cpuMs() - c2);
            });
            k.Add(t.cpu, t.wall, transition);
        };
        for (const QChar c : key) {
            typed += c;
            step(QStringLiteral("type \"%1\"").arg(typed));
        }
        while (!typed.isEmpty()) {
            typed.chop(1);
            step(QStringLiteral("erase to \"%1\"").arg(typed));
        }
    }
    printKeys("filter keystrokes on the model", k);
    const Stats f = stats(filterPart), l = stats(layoutPart), pa = stats(paintPart);
    std::printf("    parts, processor time median/worst: the model's filter %.2f/%.2f ms, the view's layout %.2f/%.2f ms, "
                "painting %.2f/%.2f ms\n",
                f.median, f.max, l.median, l.max, pa.median, pa.max);
    // v was declared before m and outlives it, so the model is detached first to avoid the view
    // holding it while it is destroyed.
    v.setModel(nullptr);
    const Stats o = stats(k.ours);
    g_keyGrowth[devices * perDevice] = {o.median, o.max};
}

} // namespace

int main(int argc, char** argv)
{
    // The data directory variable points to a fresh temporary directory; it and the platform are
    // set before QApplication is created.
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    // A platform chosen by the caller is kept; otherwise the run is offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument gives 0, which skips every size-dependent run; the 10k-channel panel
    // run is unconditional.
    const int maxChannels = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    // "model" as second argument: only the model's own figures, without the service and the panel.
    const bool modelOnly = argc > 2 && QByteArray(argv[2]) == "model";
    const QString dir = QString::fromStdString(CCommonUtil::GetModulePath());
    // Unbuffered, so each line appears as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    if (modelOnly) {
        // The readings table is loaded here so that no measured build pays for it.
        PinyinManager::GetInstance();
        for (int devices : {100, 1000, 10000})
            if (devices * 100 <= maxChannels)
                benchModelOnly(devices);
        std::fflush(stdout);
        // _exit skips destructors and stdio flushing, hence the flush just before it.
        _exit(0);
    }
    benchReadings(dir);
    // The singleton is loaded after the readings runs, which build their own managers, and before
    // any panel is timed.
    PinyinManager::GetInstance();

    // Both must return 0; otherwise the run ends with status 1 before any seeding.
    if (SvcTesting::Start() != 0 || SvcTesting::LoginAs(QStringLiteral("admin")) != 0) {
        std::printf("service start or login failed\n");
        return 1;
    }
    const double s0 = nowMs();
    // 100 devices of 100 channels each, 10k channels; the later seed adds devices 100 to 999 for
    // 100k in all.
    seedDevices(0, 100);
    std::printf("seeded 10k channels in %.0f ms\n", nowMs() - s0);
    benchPanel(100, 9, true);
    if (maxChannels >= 100000) {
        const double s1 = nowMs();
        seedDevices(100, 1000);
        std::printf("seeded 100k channels in %.0f ms\n", nowMs() - s1);
        benchPanel(1000, 7, true);
    }
    for (int devices : {100, 1000, 10000})
        if (devices * 100 <= maxChannels)
            benchModelOnly(devices);
    // Scales each median to 100k channels, e.g. 2 ms at 1000000 channels gives 2 * 100000 /
    // 1000000 = 0.2 ms.
    for (auto it = g_keyGrowth.begin(); it != g_keyGrowth.end(); ++it)
        std::printf("keystrokes on the model at %7d channels: processor time median %.2f ms, worst %.2f ms; "
                    "per 100k channels median %.2f ms\n",
                    it->first, it->second.first, it->second.second, it->second.first * 100000.0 / it->first);
    // The service's threads are not wound down: the figures are out.
    std::fflush(stdout);
    _exit(0);
}
