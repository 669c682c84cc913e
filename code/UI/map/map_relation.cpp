/*
 * A tree panel of maps and hot spots built from the service. InitModel loads the top-level
 * elements (parent 0), and LoadElement recurses into each one, adding its hot spots grouped by
 * channel type and then its child maps. In review mode the edit and delete buttons are hidden, the
 * current map's elements come from m_curMap, and that map's direct children get a locate button.
 * Tree button clicks emit find_point or sel_map. Edit opens the matching editor, and delete
 * removes one element through the service. RefreshTreeLater merges repeated requests into one
 * rebuild after 500 ms.
 */
#include "map_relation.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_txt_rc.h"
#include "map_pointedit.h"
#include "map_zoneedit.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Id of the locate button on tree rows; the click and hover handlers both match against it.
constexpr int kLocateButton = 100;
constexpr int kRefreshDelayMs = 500;

CServiceManager* svc()
{
    return CServiceManager::GetInstance();
}

COMMON_ID itemId(const TreeItem* item)
{
    // Tree items carry the element id in bean.value, which AddElementItem sets.
    return COMMON_ID(item->bean.value.toInt());
}
} // namespace

MapRelation::MapRelation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapRelation"));
    resize(285, 408);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_frame);
    auto* box = new QVBoxLayout(m_frame);
    box->setObjectName(QStringLiteral("verticalLayout_2"));
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    m_oTitle = new QFrame(m_frame);
    m_oTitle->setObjectName(QStringLiteral("oTitle"));
    auto* row = new QHBoxLayout(m_oTitle);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(10, 0, 5, 0);
    m_label = new QLabel(tr("Map Resources"), m_oTitle);
    m_label->setObjectName(QStringLiteral("label"));
    row->addWidget(m_label);
    row->addStretch(1);
    m_btnEdit = new QPushButton(m_oTitle);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnEdit->setToolTip(tr("Edit"));
    m_btnDel = new QPushButton(m_oTitle);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setToolTip(tr("Delete"));
    row->addWidget(m_btnEdit);
    row->addWidget(m_btnDel);
    box->addWidget(m_oTitle);
    m_treeView = new TreeViewEx(m_frame);
    m_treeView->setObjectName(QStringLiteral("treeView"));
    m_treeView->setFrameShadow(QFrame::Raised);
    box->addWidget(m_treeView, 1);
    QMetaObject::connectSlotsByName(this);

    connect(m_treeView, &TreeViewEx::click_left_button, this, &MapRelation::on_pushTreeItemButton);
    connect(m_treeView, &TreeViewEx::mouse_over_button, this, &MapRelation::OnMouseOverTreeButton);
    m_refreshPending = false;
    m_model = new TreeModel(m_treeView, false, false, true, false, 0, nullptr);
    m_treeView->setModel(m_model);
    m_treeView->SetExpandAll(true);
    m_btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    m_btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    m_frame->setObjectName(QStringLiteral("PanelBackgroud"));
    m_oTitle->setObjectName(QStringLiteral("PanelCtrl"));
}

MapRelation::~MapRelation()
{
    // The model is detached from the view before it is deleted, so the view holds no pointer to a
    // freed model.
    m_treeView->setModel(nullptr);
    delete m_model;
}

void MapRelation::SetReviewMode(bool review)
{
    m_review = review;
    m_btnDel->setVisible(!review);
    m_btnEdit->setVisible(!review);
    // The tree is rebuilt because review mode changes where elements come from and which rows get
    // buttons.
    InitModel();
}

void MapRelation::RefreshTreeLater()
{
    // Calls made while a rebuild is queued are dropped. InitModel clears the flag, so a call after
    // the rebuild queues a new one; for example, three calls within 500 ms give one rebuild.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &MapRelation::InitModel);
}

void MapRelation::InitModel()
{
    m_refreshPending = false;
    m_model->BeginReset(false);
    std::list<CEmapPointBean> top;
    svc()->EmapGetHotZone(0, top);
    for (const CEmapPointBean& e : top)
        LoadElement(e, nullptr);
    m_model->EndReset(true, false);
}

TreeItem* MapRelation::LoadElement(const CEmapPointBean& element, TreeItem* parent)
{
    TreeItem* item = AddElementItem(element, parent);
    std::list<CEmapPointBean> below;
    // In review mode the current map's children come from m_curMap.elements instead of the
    // service.
    if (m_review && element.id == m_curMap.id)
        below = m_curMap.elements;
    else
        svc()->EmapGetHotZone(element.id, below);
    // Hot spots are added one channel type at a time: video first, then alarm inputs, alarm points
    // and doors. A hot spot whose channel is of any other type is not shown.
    for (int kind : {int(CHANNEL_TYPE_VIDEO), int(CHANNEL_TYPE_ALARM_IN), int(CHANNEL_TYPE_ALARM_POINT), int(CHANNEL_TYPE_DOOR)})
        LoadHotSpots(below, kind, item);
    // Child maps (non-zero type) come after all the hot spots, and each one is loaded recursively.
    for (const CEmapPointBean& e : below)
        if (e.type != 0)
            LoadElement(e, item);
    return item;
}

// The list is taken by value because linkId is overwritten for device-bound hot spots without
// changing the caller's list.
void MapRelation::LoadHotSpots(std::list<CEmapPointBean> elements, int kind, TreeItem* parent)
{
    for (CEmapPointBean& e : elements) {
        if (e.type != 0)
            continue;
        // A hot spot tied to a device serial is shown only if the device is found and the hot
        // spot's cloud user matches the one in config.ini; its channel id then becomes the device
        // id.
        if (!e.devSerial.empty()) {
            CDeviceBean dev;
            std::string serial = e.devSerial;
            if (svc()->DevGetElement(serial, dev) != 0)
                continue;
            // The config file is read again for every such hot spot.
            GetCloudUser(m_cloudUser);
            if (e.cloudUser != m_cloudUser)
                continue;
            e.linkId = dev.deviceId;
        }
        CChannelBean chn;
        if (svc()->GetChnInfo(e.linkId, chn) != 0 || chn.channelType != kind)
            continue;
        LoadElement(e, parent);
    }
}

TreeItem* MapRelation::AddElementItem(const CEmapPointBean& element, TreeItem* parent)
{
    TreeItem item;
    CTreeItemBean bean;
    bean.value = int(element.id);
    bean.text = QString::fromStdString(element.name);
    // A non-zero type means a map and zero means a hot spot; the same test chooses the icon below.
    bean.nodeType = element.type != 0 ? TREE_NODE_MAP : TREE_NODE_HOT_SPOT;
    // Only direct children of the current map get the locate button, and only in review mode.
    if (m_review && element.parentId == m_curMap.id) {
        TreeNodeButton locate;
        locate.id = kLocateButton;
        locate.icon = QStringLiteral(":/pic/tree/location_normal.png");
        item.buttons << locate;
        item.activeIcons << QStringLiteral(":/pic/tree/location_active.png");
    }
    if (element.type != 0) {
        item.icon = QStringLiteral(":/pic/minibtn/hot_area.png");
    } else {
        CChannelBean chn;
        CDeviceBean dev;
        std::string serial = element.devSerial;
        long long chnId = element.linkId;
        bool cloud = false;
        // For a device-bound hot spot, the device id is used as the channel id and chn.status is
        // seeded from the device before the channel lookup; the icon is then requested as a cloud
        // one.
        if (!serial.empty() && svc()->DevGetElement(serial, dev) == 0) {
            chnId = dev.deviceId;
            chn.status = dev.status;
            cloud = true;
        }
        if (svc()->GetChnInfo(chnId, chn) != 0)
            return nullptr;
        bean.status = chn.status;
        item.icon = TxtRc::GetChannelIcon(chn, cloud);
    }
    PinyinManager::GetInstance()->GetPinyin(bean.text, bean.pinyin);
    item.SetBean(bean);
    return m_model->AddItem(item, parent);
}

void MapRelation::GetCloudUser(std::string& user)
{
    // Reads User from the DevCloudUser group of config.ini under the default data path; a missing
    // key gives an empty string.
    QSettings ini(QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("config.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DevCloudUser"));
    user = ini.value(QStringLiteral("User"), QString()).toString().toStdString();
    ini.endGroup();
}

void MapRelation::on_pushTreeItemButton(long n, QModelIndex& index)
{
    Q_UNUSED(index);
    // Acts on the view's current item, not on the index passed in.
    TreeItem* item = m_treeView->GetCurrentItem();
    if (!item)
        return;
    // The locate button reports the item's id as a point to find. Any other button selects the map
    // on a map row and does nothing on a hot spot row.
    if (n == kLocateButton) {
        emit find_point(itemId(item));
        return;
    }
    if (item->bean.nodeType == TREE_NODE_MAP)
        emit sel_map(itemId(item));
}

void MapRelation::OnMouseOverTreeButton(qint32 button)
{
    if (button == kLocateButton)
        QToolTip::showText(QCursor::pos(), tr("Locate"));
}

void MapRelation::on_btnEdit_clicked()
{
    TreeItem* item = m_treeView->GetCurrentItem();
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a map first.")));
        return;
    }
    CEmapPointBean element;
    // If the element cannot be read from the service, no editor opens.
    if (svc()->EmapGetElement(itemId(item), element) != 0)
        return;
    // A hot spot is edited as a hot spot, never as a map.
    if (element.type == 0) {
        MapPointEdit dlg(element, this);
        UiSeam::Exec(&dlg);
        return;
    }
    MapZoneEdit dlg(element, this);
    UiSeam::Exec(&dlg);
}

void MapRelation::on_btnDel_clicked()
{
    TreeItem* item = m_treeView->GetCurrentItem();
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a map first.")));
        return;
    }
    // The row's node type chooses both the question and the service call that deletes it.
    const bool hotSpot = item->bean.nodeType == TREE_NODE_HOT_SPOT;
    const QString question = hotSpot ? tr("Do you want to delete it?") : tr("Deleting the map will remove all items on it. Continue?");
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, question) != 1)
        return;
    const COMMON_ID id = itemId(item);
    std::list<CBatchTaskResult> rows;
    // This is a one-row batch: the call's result reports a failure of the call itself, and
    // rows.front().result reports the failure of that row.
    rows.emplace_back(id, 0);
    const int result = hotSpot ? svc()->EmapDelHotPoints(rows) : svc()->EmapDelHotZones(rows);
    if (result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
        return;
    }
    if (rows.front().result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(rows.front().result)));
        return;
    }
    // Deleting the map being shown switches to its parent map.
    if (!hotSpot && id == m_curMap.id)
        emit sel_map(COMMON_ID(int(m_curMap.parentId)));
}

void MapRelation::OnSetCurrentMap(CEmapBean& map)
{
    m_curMap = map;
    // In review mode the tree depends on m_curMap, so it is rebuilt. Otherwise only the selection
    // follows the map, and only when the current row shows a different id.
    if (m_review) {
        InitModel();
        return;
    }
    TreeItem* item = m_treeView->GetCurrentItem();
    if (item && itemId(item) != map.id)
        m_model->SelectItem(QVariant(qlonglong(map.id)), TREE_NODE_ANY);
}
