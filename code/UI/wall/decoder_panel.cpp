/*
 * Lists decoder devices and their decoding outputs as a draggable tree for building video walls.
 * The wall kind from SetWallMode chooses the view. For VIDEO_WALL_KT a combo lists the devices
 * IsPmr accepts and the tree shows only the chosen one; other kinds show a search box and a tree
 * of every qualifying device, keeping only outputs that offer m_nResolution. m_mapDevices is
 * reloaded from the service on each SetWallMode and is the source of every rebuild. Service events
 * 40 and 41 arrive through the queued update_signal, and OnUpdate redoes SetWallMode.
 */
#include "decoder_panel.h"
#include "common_log.h"
#include "common_search_edit.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QListView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kDecoderKinds = 4 | 8;
constexpr int kCardKind = 512;

bool IsPmr(const CDeviceBean& dev)
{
    return dev.deviceKind == 128 || dev.deviceKind == 129;
}

} // namespace

DecoderPanel::DecoderPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DecoderPanel"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("framePanel"));
    layout->addWidget(m_pFrame);
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setContentsMargins(0, 2, 0, 0);
    m_pDevType = new QComboBox(m_pFrame);
    m_pDevType->setObjectName(QStringLiteral("cbxDevType"));
    m_pSearch = new SearchEdit(m_pFrame);
    m_pSearch->setObjectName(QStringLiteral("oSearchEdit"));
    m_pTree = new TreeViewEx(m_pFrame);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setLineWidth(0);
    m_pTree->setAutoScroll(true);
    m_pTree->setDropIndicatorShown(true);
    inner->addWidget(m_pDevType);
    inner->addWidget(m_pSearch);
    inner->addWidget(m_pTree);

    m_pDevType->setView(new QListView(m_pDevType));
    connect(m_pSearch, &SearchEdit::input_changed, this, &DecoderPanel::on_Filter);
    // Only activated reacts, so the programmatic selection changes in LoadPmrList, SelectDevice
    // and OnUpdate do not call OnPmrChanged.
    connect(m_pDevType, QOverload<int>::of(&QComboBox::activated), this, &DecoderPanel::OnPmrChanged);
    m_pModel = new TreeModel(m_pTree, false, true, false, false, 0);
    m_pTree->setModel(m_pModel);
    m_pTree->SetDragEnable(true, false, false);
    // The connection is queued, so the rebuild runs later from this object's event loop and never
    // inside Update.
    connect(this, &DecoderPanel::update_signal, this, &DecoderPanel::OnUpdate, Qt::QueuedConnection);
    LoadDevices();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DECODER);
    m_nResolution = 27;
    m_bAddMode = true;
    // Both controls stay hidden until SetWallMode shows the one that matches the wall kind.
    m_pDevType->hide();
    m_pSearch->hide();
}

DecoderPanel::~DecoderPanel()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DECODER);
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

void DecoderPanel::Update(CEventBean* data)
{
    if (data && (data->type == 40 || data->type == 41))
        emit update_signal();
}

void DecoderPanel::LoadDevices()
{
    // The map is cleared before the query, so a failed list call leaves no devices rather than
    // stale ones.
    m_mapDevices.clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<long long> ids;
    const int r = svc->DevGetDeviceList(1, ids);
    if (r != 0) {
        qDebug() << "DevGetDCDeviceList failed! " << r;
        return;
    }
    for (long long id : ids) {
        CDeviceBean dev;
        // A device whose details cannot be read is left out of the map.
        if (svc->DevGetElement(id, dev) == 0)
            m_mapDevices[id] = dev;
    }
}

void DecoderPanel::SetWallMode(int wallKind, bool addMode)
{
    m_nWallKind = wallKind;
    m_bAddMode = addMode;
    LoadDevices();
    if (wallKind == VIDEO_WALL_KT) {
        m_pDevType->show();
        m_pSearch->hide();
        LoadPmrList(addMode);
    } else {
        m_pDevType->hide();
        m_pSearch->show();
        BuildTree(false);
    }
}

void DecoderPanel::SetResolution(int resolution)
{
    m_nResolution = resolution;
    // The KT tree does not filter outputs by format, so only the other kinds need a rebuild.
    if (m_nWallKind != VIDEO_WALL_KT)
        BuildTree(false);
}

void DecoderPanel::BuildTree(bool keepState)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pModel->BeginReset(keepState);
    for (const auto& kv : m_mapDevices) {
        const CDeviceBean& dev = kv.second;
        bool listed = false;
        // For DC, any device with bit 4 or 8 set is listed, for example kind 12, and a device with
        // bit 512 is listed only if CheckDecDevWallExist for VIDEO_WALL_CARD returns 0. For CARD,
        // only bit-512 devices are listed, and only when the check for VIDEO_WALL_DC returns 0.
        // Any other wall kind lists nothing.
        if (m_nWallKind == VIDEO_WALL_DC)
            listed = (dev.deviceKind & kDecoderKinds)
                     || ((dev.deviceKind & kCardKind) && svc->CheckDecDevWallExist(kv.first, VIDEO_WALL_CARD) == 0);
        else if (m_nWallKind == VIDEO_WALL_CARD)
            listed = (dev.deviceKind & kCardKind) && svc->CheckDecDevWallExist(kv.first, VIDEO_WALL_DC) == 0;
        if (!listed)
            continue;
        // A listed device gets its node even when none of its outputs pass the filter.
        TreeItem* node = AddDeviceNode(dev);
        AddOutputs(dev, node, true);
    }
    m_pModel->EndReset(true, keepState);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void DecoderPanel::AddOutputs(const CDeviceBean& dev, TreeItem* node, bool testFormat)
{
    // Offline devices, or a null node, get no output children.
    if (!node || !IsOnlineStatus(dev.status))
        return;
    std::list<CChannelBean> outputs;
    if (CServiceManager::GetInstance()->DevGetChannelList(dev.deviceId, CHANNEL_TYPE_DECODE_OUT, 0, outputs) != 0)
        return;
    for (const CChannelBean& output : outputs) {
        const auto& formats = output.decode.formats;
        // With testFormat true, an output with no formats is always skipped. Apart from that, a
        // resolution of 27 keeps every output, and any other resolution, for example 20, keeps
        // only outputs whose formats contain it. An output offering {7, 13} is then dropped.
        if (testFormat
            && (formats.empty()
                || (m_nResolution != 27 && std::find(formats.begin(), formats.end(), m_nResolution) == formats.end())))
            continue;
        AddOutputNode(output, node);
    }
}

TreeItem* DecoderPanel::AddDeviceNode(const CDeviceBean& dev)
{
    const bool online = IsOnlineStatus(dev.status);
    QString icon;
    if (m_nWallKind == VIDEO_WALL_KT)
        icon = online ? QStringLiteral(":/pic/tree_node/dev_PMR.png") : QStringLiteral(":/pic/tree_node/dev_PMR_offline.png");
    else if (m_nWallKind == VIDEO_WALL_CARD)
        icon = online ? QStringLiteral(":/pic/tree_node/dev_decard.png")
                      : QStringLiteral(":/pic/tree_node/dev_decard_offline.png");
    else
        icon = online ? QStringLiteral(":/pic/tree_node/dev_dc.png") : QStringLiteral(":/pic/tree_node/dev_dc_offline.png");
    TreeItem item(nullptr);
    item.bean.value = QVariant(qlonglong(dev.deviceId));
    item.bean.nodeType = TREE_NODE_DEVICE;
    item.bean.text = QString::fromStdString(dev.name);
    item.bean.status = dev.status;
    item.icon = icon;
    return m_pModel->AddItem(item);
}

void DecoderPanel::AddOutputNode(const CChannelBean& output, TreeItem* parent)
{
    TreeItem item(nullptr);
    item.bean.value = QVariant(qlonglong(output.channelId));
    item.bean.nodeType = TREE_NODE_DEC_OUTPUT;
    item.bean.text = QString::fromStdString(output.name);
    item.bean.status = 0;
    item.icon = QStringLiteral(":/pic/tree_node/chn_dc.png");
    qint32 status = 0;
    // The status is asked for through a signal with an out-parameter, so it stays 0, and no bound
    // icon appears, unless a receiver fills it during the emit.
    emit get_decchn_status(output.channelId, status);
    if (status == 1)
        item.statusIcons.append(QStringLiteral(":/pic/status/res_bind.png"));
    m_pModel->AddItem(item, parent);
}

DEV_ID DecoderPanel::CurrentPmr() const
{
    // -1 stands for no selection in the combo.
    return m_pDevType->currentIndex() >= 0 ? m_pDevType->currentData().toLongLong() : -1;
}

void DecoderPanel::LoadPmrList(bool addMode)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Read before clear(), which drops the selection along with the items.
    const DEV_ID before = CurrentPmr();
    m_pDevType->clear();
    for (const auto& kv : m_mapDevices) {
        const CDeviceBean& dev = kv.second;
        if (!IsPmr(dev))
            continue;
        // In add mode a device whose wall count has reached maxWallsPerDevice is not offered;
        // otherwise every IsPmr device is listed.
        if (addMode) {
            CPMRCapability cap;
            svc->KtDevGetCap(kv.first, cap);
            if (svc->VideoWallGetDevWallNum(kv.first) >= cap.maxWallsPerDevice) {
                QV_LOG(1, QStringLiteral("Pmr %1 reach max wall %2")
                              .arg(kv.first)
                              .arg(cap.maxWallsPerDevice)
                              .toUtf8()
                              .constData());
                continue;
            }
        }
        m_pDevType->addItem(QString::fromStdString(dev.name), QVariant(qlonglong(kv.first)));
    }
    // A previous device that is still listed is selected again and its tree rebuilt without
    // emitting pmr_changed.
    if (before > 0) {
        const int index = m_pDevType->findData(QVariant(qlonglong(before)));
        if (index >= 0) {
            m_pDevType->setCurrentIndex(index);
            BuildPmrTree(before, false);
            return;
        }
        // When the previous device is gone, the first entry is chosen if the combo is enabled and
        // not empty; otherwise there is no selection.
        m_pDevType->setCurrentIndex(m_pDevType->isEnabled() && m_pDevType->count() > 0 ? 0 : -1);
    }
    // Unlike CurrentPmr, this gives 0 rather than -1 when nothing is selected.
    const DEV_ID current = m_pDevType->currentIndex() >= 0 ? m_pDevType->currentData().toLongLong() : 0;
    emit pmr_changed(current);
    BuildPmrTree(current, false);
}

void DecoderPanel::BuildPmrTree(DEV_ID id, bool keepState)
{
    m_pModel->BeginReset(keepState);
    // An id not in the map, such as 0 or -1, leaves the tree empty.
    auto it = m_mapDevices.find(id);
    if (it != m_mapDevices.end()) {
        TreeItem* node = AddDeviceNode(it->second);
        AddOutputs(it->second, node, false);
    }
    m_pModel->EndReset(true, keepState);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void DecoderPanel::SelectDevice(DEV_ID id)
{
    // If the id is not listed the combo shows no selection, but the tree is still built for that
    // id.
    m_pDevType->setCurrentIndex(m_pDevType->findData(QVariant(qlonglong(id))));
    BuildPmrTree(id, false);
    // The combo is then locked, which also makes LoadPmrList choose no entry when its previous
    // device has disappeared.
    m_pDevType->setEnabled(false);
}

void DecoderPanel::GetOutputIds(std::list<qint64>& ids) const
{
    QList<long long> visible;
    m_pModel->GetVisibleIds(TREE_NODE_DEC_OUTPUT, visible, QModelIndex());
    // The ids are appended, so the caller's existing entries are kept.
    ids.insert(ids.end(), visible.begin(), visible.end());
}

void DecoderPanel::OnChnStatusChanged()
{
    if (m_nWallKind != VIDEO_WALL_KT)
        BuildTree(true);
    else
        BuildPmrTree(CurrentPmr(), true);
}

void DecoderPanel::on_Filter(QString str)
{
    m_pModel->SetFilter(str);
    // Stored so that BuildTree and BuildPmrTree can apply the same text after a rebuild.
    m_strFilter = str;
}

void DecoderPanel::OnPmrChanged(int)
{
    const DEV_ID id = CurrentPmr();
    // The tree is rebuilt before listeners hear of the new device.
    BuildPmrTree(id, false);
    emit pmr_changed(id);
}

void DecoderPanel::OnUpdate()
{
    // Only KT walls remember a device; -1 for the other kinds skips the reselection below.
    const DEV_ID remembered = m_nWallKind == VIDEO_WALL_KT ? CurrentPmr() : -1;
    SetWallMode(m_nWallKind, m_bAddMode);
    // After SetWallMode reloads the devices, the remembered device is selected in the combo again
    // if it is still listed.
    if (remembered > 0) {
        const int index = m_pDevType->findData(QVariant(qlonglong(remembered)));
        if (index >= 0)
            m_pDevType->setCurrentIndex(index);
    }
}
