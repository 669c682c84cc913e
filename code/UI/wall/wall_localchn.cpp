/*
 * Lists, as a draggable tree with a search box, each online decoder behind the current wall's
 * screens, with that decoder's local input channels beneath it. SetWall collects the decoders from
 * the output channels bound to the wall's screens, and RebuildTree turns them into device and
 * input nodes. Service events arrive through Update, possibly on another thread, and a queued
 * signal turns them into OnUpdate on the GUI thread, which reruns SetWall for the stored wall.
 */
#include "wall_localchn.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "svc_rec_wall.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int kEventOutputs = 40;
constexpr int kEventDisplay = 41;
constexpr int kEventWall = 44;
// Device kind that gets the dev_PMR icon instead of dev_dc.
constexpr int kPmrKind = 128;

// Only these three status values count as online; any other decoder is left out of the tree, and
// any other input gets the offline icon.
bool isOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

} // namespace

QString WallLocalChn::ConnectorIcon(int connector, int status)
{
    // Indexed by connector: 2 with an online status gives :/pic/tree_node/HDMI.png, and with any
    // other status HDMI_offline.png; values outside 0 to 6 give an empty string.
    static const char* const names[] = {"BNC", "VGA", "HDMI", "DVI_D", "DVI_I", "DP", "SDI"};
    if (connector < 0 || connector > 6)
        return QString();
    return QStringLiteral(":/pic/tree_node/%1%2.png")
        .arg(QString::fromLatin1(names[connector]), isOnline(status) ? QString() : QStringLiteral("_offline"));
}

WallLocalChn::WallLocalChn(QWidget* parent) : QWidget(parent)
{
    resize(400, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_pFrame);
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setSpacing(0);
    inner->setContentsMargins(7, 7, 7, 9);
    m_pSearch = new SearchEdit(m_pFrame);
    m_pSearch->setObjectName(QStringLiteral("oSearchEdit"));
    m_pTree = new TreeViewEx(m_pFrame);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setAutoScroll(true);
    m_pTree->setDropIndicatorShown(true);
    inner->addWidget(m_pSearch);
    inner->addWidget(m_pTree);

    connect(m_pSearch, &SearchEdit::input_changed, this, &WallLocalChn::on_Filter);
    // Queued, so a signal emitted from Update on the service's thread runs OnUpdate on this
    // object's thread.
    connect(this, &WallLocalChn::update_signal, this, &WallLocalChn::OnUpdate, Qt::QueuedConnection);
    m_pModel = new TreeModel(m_pTree, false, false, true, false, 0, this);
    m_pTree->setModel(m_pModel);
    m_pTree->SetDragEnable(true, false, false);
    // -1 means no wall yet, and OnUpdate does nothing until SetWall stores one.
    m_lWallId = -1;
    CServiceManager* svc = CServiceManager::GetInstance();
    // These two registrations are matched by the two detaches in the destructor.
    svc->AttachServiceEvent(this, EVENT_GROUP_DECODER);
    svc->AttachServiceEvent(this, EVENT_GROUP_WALL);
}

WallLocalChn::~WallLocalChn()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->DetachServiceEvent(this, EVENT_GROUP_DECODER);
    svc->DetachServiceEvent(this, EVENT_GROUP_WALL);
}

void WallLocalChn::Update(CEventBean* event)
{
    if (!event)
        return;
    // Types 40 and 41 trigger a rebuild for any wall, while type 44 does so only when its A field
    // names the current wall.
    if (event->type == kEventOutputs || event->type == kEventDisplay
        || (event->type == kEventWall && event->A == m_lWallId.load()))
        emit update_signal();
}

void WallLocalChn::OnUpdate()
{
    const WALL_ID wall = m_lWallId.load();
    if (wall != -1)
        SetWall(wall);
}

void WallLocalChn::on_Filter(QString str)
{
    m_pModel->SetFilter(str);
    // Kept so RebuildTree can apply the search again to a fresh tree.
    m_strFilter = str;
}

void WallLocalChn::SetWall(WALL_ID wallId)
{
    m_lWallId = wallId;
    CServiceManager* svc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    svc->VideoWallGetWall(wallId, wall);
    // The decoders are collected from scratch on every call.
    m_mapDecoder.clear();
    for (const auto& binding : wall.screenBindings) {
        CChannelBean output;
        output.channelType = CHANNEL_TYPE_DECODE_OUT;
        // Outputs the service cannot look up are skipped, and a decoder that serves several
        // screens is fetched once: two bindings on device 7 give one map entry.
        if (svc->GetChnInfo(binding.second.outputId, output) != 0)
            continue;
        if (m_mapDecoder.count(output.deviceId))
            continue;
        CDeviceBean device;
        svc->DevGetElement(output.deviceId, device);
        m_mapDecoder[output.deviceId] = device;
    }
    RebuildTree();
}

void WallLocalChn::RebuildTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Items are added between BeginReset and EndReset.
    m_pModel->BeginReset(true);
    for (const auto& entry : m_mapDecoder) {
        const CDeviceBean& device = entry.second;
        // Offline decoders get no node, and neither do decoders whose local inputs cannot be read
        // or number zero.
        if (!isOnline(device.status))
            continue;
        // The shared list is cleared for each decoder, so one decoder's inputs never carry into
        // the next.
        m_lstChannel.clear();
        if (svc->DevGetChannelList(entry.first, CHANNEL_TYPE_LOCAL_INPUT, 0, m_lstChannel) != 0 || m_lstChannel.empty())
            continue;
        TreeItem decoder(nullptr);
        // The node's value holds the device id as qlonglong; the input nodes below hold channel
        // ids the same way.
        decoder.bean.value = QVariant(static_cast<qlonglong>(entry.first));
        decoder.bean.text = QString::fromStdString(device.name);
        PinyinManager::GetInstance()->GetPinyin(decoder.bean.text, decoder.bean.pinyin);
        decoder.bean.status = device.status;
        decoder.bean.nodeType = TREE_NODE_DEVICE;
        decoder.icon = device.deviceKind == kPmrKind ? QStringLiteral(":/pic/tree_node/dev_PMR.png")
                                                     : QStringLiteral(":/pic/tree_node/dev_dc.png");
        TreeItem* parent = m_pModel->AddItem(decoder);
        for (const CChannelBean& c : m_lstChannel) {
            TreeItem item(nullptr);
            item.bean.value = QVariant(static_cast<qlonglong>(c.channelId));
            item.bean.text = QString::fromStdString(c.name);
            PinyinManager::GetInstance()->GetPinyin(item.bean.text, item.bean.pinyin);
            // Every input gets status 0, while its own status still picks the icon.
            item.bean.status = 0;
            item.bean.nodeType = TREE_NODE_LOCAL_INPUT;
            item.icon = ConnectorIcon(c.connector, c.status);
            m_pModel->AddItem(item, parent);
        }
    }
    m_pModel->EndReset(true, true);
    // The last search text is applied again to the rebuilt items.
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}
