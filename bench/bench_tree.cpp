// Device tree figures: building a site of nested organisations, devices and channels in one
// reset sorted by pinyin against a QStandardItemModel with the same nodes, a filter keystroke,
// growth from 10k to 100k channels, and loading the readings file against one scan of it.
#include "common_pinyin_manager.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "CCommonUtil.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>

namespace {

struct Node
{
    long long id;
    QString name;
    int type;
    int sortValue;
    QVector<Node> children;
};

const char* const kPlaces[] = {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安", "重庆",
                               "天津", "苏州", "长沙", "郑州", "青岛", "沈阳", "大连", "厦门", "宁波", "合肥"};
const char* const kSpots[] = {"大厅", "东门", "西门", "停车场", "仓库", "走廊", "电梯", "前台", "机房", "楼梯",
                              "Lobby", "Gate", "Yard", "Dock", "Office", "Hall", "Roof", "Exit", "Store", "Lab"};

QString zh(const char* s)
{
    return QString::fromUtf8(s);
}

// Organisations of 10 regions, each with sub-organisations of 50 devices; 20 channels per device.
Node makeSite(int devices)
{
    Node root{0, QString(), TREE_NODE_ANY, 0, {}};
    const int perSub = 50;
    const int subs = (devices + perSub - 1) / perSub;
    int dev = 0;
    for (int r = 0; r < 10 && dev < devices; ++r) {
        Node region{r + 1, zh(kPlaces[(r * 7) % 20]) + QStringLiteral(" Region %1").arg(r), TREE_NODE_ORG, 0, {}};
        for (int s = r; s < subs && dev < devices; s += 10) {
            Node sub{1000 + s, zh(kPlaces[s % 20]) + zh(kSpots[s % 10]) + QStringLiteral(" Site %1").arg(s),
                     TREE_NODE_ORG, 0, {}};
            for (int d = 0; d < perSub && dev < devices; ++d, ++dev) {
                const long long devId = 100000 + dev;
                Node device{devId, zh(kPlaces[(dev * 3) % 20]) + QStringLiteral(" NVR-%1").arg(dev, 4, 10, QLatin1Char('0')),
                            TREE_NODE_DEVICE, 0, {}};
                for (int c = 0; c < 20; ++c) {
                    const QString name = zh(kSpots[(c + dev) % 20]) + QStringLiteral(" Camera %1-%2").arg(dev).arg(c + 1);
                    device.children.append(Node{(qlonglong(c + 1) << 32) | devId, name, TREE_NODE_CHANNEL, c, {}});
                }
                sub.children.append(device);
            }
            region.children.append(sub);
        }
        root.children.append(region);
    }
    return root;
}

void addTree(TreeModel& m, TreeItem* parent, const Node& n)
{
    for (const Node& c : n.children) {
        TreeItem t(nullptr);
        t.bean.value = QVariant(c.id);
        t.bean.text = c.name;
        t.bean.nodeType = c.type;
        t.bean.sortValue = c.sortValue;
        t.icon = QStringLiteral(":/pic/tree_node/chn_video.png");
        PinyinManager::GetInstance()->GetPinyin(c.name, t.bean.pinyin);
        addTree(m, m.AddItem(t, parent), c);
    }
}

void addStd(QStandardItem* parent, const Node& n)
{
    QList<QStandardItem*> row;
    for (const Node& c : n.children) {
        auto* item = new QStandardItem(QIcon(), c.name);
        item->setData(QVariant(c.id), Qt::UserRole + 1);
        item->setCheckable(true);
        addStd(item, c);
        parent->appendRow(item);
    }
}

int countNodes(const Node& n)
{
    int k = int(n.children.size());
    for (const Node& c : n.children)
        k += countNodes(c);
    return k;
}

double buildTree(TreeModel& m, TreeViewEx& v, const Node& site)
{
    QElapsedTimer t;
    t.start();
    m.BeginReset(true);
    addTree(m, nullptr, site);
    m.EndReset(true, true);
    v.DoItemsLayout();
    return t.nsecsElapsed() / 1e6;
}

double buildStd(const Node& site)
{
    QElapsedTimer t;
    t.start();
    QStandardItemModel model;
    QTreeView view;
    addStd(model.invisibleRootItem(), site);
    view.setModel(&model);
    for (int r = 0; r < model.rowCount(); ++r)
        view.expand(model.index(r, 0));
    view.doItemsLayout();
    const double ms = t.nsecsElapsed() / 1e6;
    view.setModel(nullptr);
    return ms;
}

double g_filterOnly = 0;
double filterOnce(TreeModel& m, TreeViewEx& v, const QString& key)
{
    QElapsedTimer t;
    t.start();
    m.SetFilter(key);
    g_filterOnly = t.nsecsElapsed() / 1e6;
    v.DoItemsLayout();
    return t.nsecsElapsed() / 1e6;
}

template <typename F>
double best(int runs, F f)
{
    double b = 1e18;
    for (int i = 0; i < runs; ++i)
        b = qMin(b, f());
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString readings = QString::fromStdString(CCommonUtil::GetModulePath()) + QStringLiteral("res/Unihan_Readings.txt");
    if (!QFile::exists(readings)) {
        std::printf("readings file missing: %s\n", qPrintable(readings));
        return 1;
    }

    // Readings file: load against one scan for kMandarin lines.
    const double scan = best(5, [&] {
        QElapsedTimer t;
        t.start();
        QFile f(readings);
        f.open(QIODevice::ReadOnly | QIODevice::Text);
        int lines = 0;
        while (!f.atEnd())
            if (f.readLine().contains("kMandarin"))
                ++lines;
        const double ms = t.nsecsElapsed() / 1e6;
        if (lines == 0)
            std::printf("no kMandarin lines\n");
        return ms;
    });
    const double load = best(5, [&] {
        QElapsedTimer t;
        t.start();
        PinyinManager pm(readings);
        return t.nsecsElapsed() / 1e6;
    });
    std::printf("readings: load %.1f ms, scan %.1f ms, ratio %.2f (limit 2)\n", load, scan, load / scan);
    PinyinManager::GetInstance();

    QList<int> sizes{500, 2500, 5000};
    if (argc > 1) // device counts to run, e.g. 5000
        sizes = {QString::fromLocal8Bit(argv[1]).toInt()};
    for (int devices : sizes) {
        const Node site = makeSite(devices);
        const int nodes = countNodes(site);
        // Cold: each model built once on fresh memory, the pinyin of every name converted anew.
        const double stdFirst = buildStd(site);
        TreeViewEx view;
        view.resize(300, 800);
        TreeModel model(&view, true, false, true, false, 0);
        view.setModel(&model);
        PinyinManager::GetInstance()->ClearCache();
        const double first = buildTree(model, view, site);
        // Warm: rebuilds keeping state, as after a service event, with the names' pinyin cached.
        const double rebuild = best(3, [&] { return buildTree(model, view, site); });
        const double std = best(3, [&] { return buildStd(site); });
        double worstKey = 0;
        QString worstText;
        for (const QString& key : {QStringLiteral("c"), QStringLiteral("ca"), QStringLiteral("camera 42"),
                                   QStringLiteral("NVR-0042"), QString::fromUtf8("东门"), QStringLiteral("zzz"),
                                   QString()}) {
            const double ms = best(3, [&] { return filterOnce(model, view, key); });
            if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                std::printf("  key \"%s\": %.2f ms (model %.2f ms)\n", key.toUtf8().constData(), ms, g_filterOnly);
            if (ms > worstKey) {
                worstKey = ms;
                worstText = key;
            }
        }
        std::printf("%6d channels (%6d nodes): first build %.1f ms vs QStandardItemModel %.1f ms (ratio %.2f); "
                    "rebuild %.1f ms vs %.1f ms (ratio %.2f); per node %.2f us; slowest filter keystroke %.2f ms (\"%s\")\n",
                    devices * 20, nodes, first, stdFirst, first / stdFirst, rebuild, std, rebuild / std,
                    rebuild * 1000.0 / nodes, worstKey, worstText.toUtf8().constData());
    }
    return 0;
}
