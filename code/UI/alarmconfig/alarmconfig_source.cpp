/*
 * Alarm source step. The left tree lists alarm groups and their types from the service. Picking a
 * type sets the source panel's filter from that group's kGroups entry. The Add button turns the
 * checked devices or channels into CAlarmSrcBean entries appended to oSrcList. m_nCurGroup and
 * m_nCurAlarmType are set by tree clicks and read when checks are read or sources are added, so a
 * type must be picked before adding. Alarm panel and access control types can be added or removed
 * from the tree, which is rebuilt 500 ms later.
 */
#include "alarmconfig_source.h"
#include "alarmconfig_srclist.h"
#include "alarmconfig_srcpanel.h"
#include "alarmconfig_subtype.h"
#include "alarmrecord_form.h"
#include "common_pinyin_manager.h"
#include "pop_info.h"
#include "common_log.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QCursor>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QPushButton>

namespace {

// Ids carried by the tree node buttons and returned as the button argument of click_left_button.
constexpr int kButtonAdd = 100;
constexpr int kButtonDelete = 101;
// Cap on the sources already listed plus those being checked.
constexpr int kMaxSources = 128;

// Source filter of a group: device-type mask and channel kind.
struct GroupFilter
{
    int group;
    int mask;
    int channelKind;
};

// Looked up by group through filterOf; a group with no entry gives nullptr and is logged when
// clicked.
const GroupFilter kGroups[] = {
    {ALARM_GROUP_DEVICE, 0x3FDF, CHANNEL_TYPE_NONE},
    {ALARM_GROUP_SYSTEM, 0x20, CHANNEL_TYPE_NONE},
    {ALARM_GROUP_VIDEO_CHANNEL, 0x9D17, CHANNEL_TYPE_VIDEO},
    {ALARM_GROUP_VCA, 0x9D17, CHANNEL_TYPE_VIDEO},
    {ALARM_GROUP_ALARM_INPUT, 0x3FFF, CHANNEL_TYPE_ALARM_IN},
    {ALARM_GROUP_ALARM_PANEL, 0x1040, CHANNEL_TYPE_ALARM_POINT},
    {ALARM_GROUP_ACCESS_CTRL, 0x2040, CHANNEL_TYPE_DOOR},
    {ALARM_GROUP_EXTERNAL, 0x3FFF, CHANNEL_TYPE_RING},
};

const GroupFilter* filterOf(int group)
{
    for (const GroupFilter& g : kGroups)
        if (g.group == group)
            return &g;
    return nullptr;
}

// These groups choose whole devices; every other group chooses channels.
bool isDeviceGroup(int group)
{
    return group == ALARM_GROUP_DEVICE || group == ALARM_GROUP_SYSTEM;
}

} // namespace

AlarmConfigSource::AlarmConfigSource(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigSource"));
    resize(1044, 577);
    auto* horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 50, 0, 50);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(482, 477);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto* verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    btnAlarmType = new QPushButton(tr("Alarm Type"), frame);
    btnAlarmType->setObjectName(QStringLiteral("btnAlarmType"));
    verticalLayout_2->addWidget(btnAlarmType);
    oAlarmTypeTree = new TreeViewEx(frame);
    oAlarmTypeTree->setObjectName(QStringLiteral("oAlarmTypeTree"));
    oAlarmTypeTree->setMinimumWidth(220);
    oAlarmTypeTree->setFrameShape(QFrame::StyledPanel);
    oAlarmTypeTree->setFrameShadow(QFrame::Raised);
    verticalLayout_2->addWidget(oAlarmTypeTree);
    horizontalLayout_2->addLayout(verticalLayout_2);
    auto* verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    btnAlarmSource = new QPushButton(tr("Alarm Source"), frame);
    btnAlarmSource->setObjectName(QStringLiteral("btnAlarmSource"));
    verticalLayout->addWidget(btnAlarmSource);
    oAlarmSrcPanel = new AlarmSrcPanel(frame);
    verticalLayout->addWidget(oAlarmSrcPanel);
    horizontalLayout_2->addLayout(verticalLayout);
    horizontalLayout_3->addWidget(frame, 1);
    auto* verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setContentsMargins(10, 0, 10, 0);
    verticalLayout_4->addStretch(1);
    btnAdd = new QPushButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setFixedWidth(60);
    btnAdd->setIconSize(QSize(60, 24));
    verticalLayout_4->addWidget(btnAdd);
    verticalLayout_4->addStretch(1);
    horizontalLayout_3->addLayout(verticalLayout_4);
    oSrcList = new AlarmConfigSrcList(this);
    oSrcList->setObjectName(QStringLiteral("oSrcList"));
    horizontalLayout_3->addWidget(oSrcList);
    // Binds on_btnAdd_clicked while the button is still named "btnAdd"; the renames below come
    // later and leave the connection in place.
    QMetaObject::connectSlotsByName(this);

    m_pModel = new TreeModel(oAlarmTypeTree, false, false, false, true, 0, this);
    oAlarmTypeTree->setModel(m_pModel);
    oSrcList->SetEditable(true);
    frame->setObjectName(QStringLiteral("TableViewframe"));
    btnAlarmType->setObjectName(QStringLiteral("PanelCtrl"));
    btnAlarmSource->setObjectName(QStringLiteral("PanelCtrl"));
    btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    btnAdd->setObjectName(QStringLiteral("btnStep1"));
    connect(oAlarmTypeTree, &TreeViewEx::click_left_button, this, &AlarmConfigSource::OnClickAlarmTypeTree);
    connect(oAlarmTypeTree, &TreeViewEx::mouse_over_button, this, &AlarmConfigSource::OnMouseOverTreeButton);
    connect(oAlarmSrcPanel, &DevicePanel::check_changed, this, &AlarmConfigSource::SelchlChanged);
}

AlarmConfigSource::~AlarmConfigSource()
{
    // The model is a child of this widget and is deleted by Qt; the view is detached from it
    // first.
    oAlarmTypeTree->setModel(nullptr);
}

void AlarmConfigSource::SetAlarmSources(const std::list<CAlarmLinkRule>& rules)
{
    QList<CAlarmSrcBean> sources;
    for (const CAlarmLinkRule& r : rules) {
        sources.append(r.src);
        // Each source with a subType above 0 is passed to CheckAlarmSubType before the tree is
        // rebuilt.
        if (r.src.subType > 0)
            CServiceManager::GetInstance()->CheckAlarmSubType(r.src.subType);
    }
    oSrcList->SetSources(sources);
    InitAlarmType();
}

void AlarmConfigSource::GetAlarmSources(QList<CAlarmSrcBean>& sources) const
{
    oSrcList->GetSources(sources);
}

void AlarmConfigSource::InitAlarmType()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pModel->BeginReset(false);
    // Every group value from ALARM_GROUP_DEVICE through ALARM_GROUP_EXTERNAL gets a top-level
    // node.
    for (int group = ALARM_GROUP_DEVICE; group <= ALARM_GROUP_EXTERNAL; ++group) {
        TreeItem node;
        node.bean.value = group;
        node.bean.nodeType = TREE_NODE_ANY;
        if (group == ALARM_GROUP_SYSTEM) {
            CCustomizedInfo info;
            svc->GetSysConfig(900, &info);
            node.bean.text = QString::fromStdString(info.strProductName);
        } else {
            node.bean.text = AlarmRecordForm::GetAlarmGroupTypeText(group);
        }
        node.icon = QStringLiteral(":/pic/widget/folder_expand.png");
        // Only these two groups get an Add button, and only their types get a Delete button.
        if (group == ALARM_GROUP_ALARM_PANEL || group == ALARM_GROUP_ACCESS_CTRL) {
            node.buttons << TreeNodeButton(kButtonAdd, QStringLiteral(":/pic/button/add_normal.png"));
            node.activeIcons << QStringLiteral(":/pic/button/add_active.png");
        }
        PinyinManager::GetInstance()->GetPinyin(node.bean.text, node.bean.pinyin);
        TreeItem* groupItem = m_pModel->AddItem(node);
        std::list<long long> codes;
        svc->GetAlarmType(static_cast<tagAlarmGroupType>(group), codes);
        for (long long code : codes) {
            TreeItem type;
            type.bean.value = qlonglong(code);
            type.bean.nodeType = TREE_NODE_ALARM_TYPE;
            if (group == ALARM_GROUP_ALARM_PANEL || group == ALARM_GROUP_ACCESS_CTRL) {
                type.bean.text = AlarmRecordForm::GetAlarmTypeText(
                    1, group == ALARM_GROUP_ALARM_PANEL ? ALARM_TYPE_ALARM_PANEL : ALARM_TYPE_DOOR_ACCESS, int(code));
                type.buttons << TreeNodeButton(kButtonDelete, QStringLiteral(":/pic/button/del_normal.png"));
                type.activeIcons << QStringLiteral(":/pic/button/del_active.png");
            } else if (group == ALARM_GROUP_EXTERNAL) {
                type.bean.text = AlarmRecordForm::GetEmergencyBellTypeText(int(code));
            } else {
                // Types for which IsRecoverAlarm returns 1 are left out of these groups.
                if (svc->IsRecoverAlarm(int(code)) == 1)
                    continue;
                type.bean.text = AlarmRecordForm::GetAlarmTypeText(1, int(code), -1);
            }
            PinyinManager::GetInstance()->GetPinyin(type.bean.text, type.bean.pinyin);
            m_pModel->AddItem(type, groupItem);
        }
    }
    m_pModel->EndReset(true, false);
}

void AlarmConfigSource::OnClickAlarmTypeTree(long button, QModelIndex& index)
{
    Q_UNUSED(index);
    TreeItem* item = oAlarmTypeTree->GetCurrentItem();
    if (!item)
        return;
    // On a group node this is the group; on a type node it is the type code, which is what
    // RemoveAlarmSubType receives.
    const long long value = TreeModel::ToId(item->bean.value);
    if (button == kButtonDelete) {
        CServiceManager::GetInstance()->RemoveAlarmSubType(value);
        // With this widget as context, the rebuild is dropped if the widget is gone before 500 ms
        // pass.
        QTimer::singleShot(500, this, &AlarmConfigSource::InitAlarmType);
        return;
    }
    if (button == kButtonAdd) {
        if (value != ALARM_GROUP_ALARM_PANEL && value != ALARM_GROUP_ACCESS_CTRL) {
            QV_LOG(4, QStringLiteral("Invalid alarm group %1").arg(value));
            return;
        }
        // true opens the alarm panel variant, false the access control one.
        AlarmConfigSubType dlg(value == ALARM_GROUP_ALARM_PANEL, this);
        if (UiSeam::Exec(&dlg) == QDialog::Accepted)
            QTimer::singleShot(500, this, &AlarmConfigSource::InitAlarmType);
        return;
    }
    if (item->bean.nodeType == TREE_NODE_ALARM_TYPE) {
        const long long group = item->Parent() ? TreeModel::ToId(item->Parent()->bean.value) : 0;
        const GroupFilter* filter = filterOf(int(group));
        if (!filter) {
            QV_LOG(4, QStringLiteral("Invalid alarm group %1").arg(group));
            return;
        }
        m_nCurAlarmType = int(value);
        m_nCurGroup = int(group);
        // The external group passes the chosen type as the third argument; every other group
        // passes 2.
        oAlarmSrcPanel->SetSourceFilter(filter->mask, filter->channelKind,
                                        group == ALARM_GROUP_EXTERNAL ? m_nCurAlarmType : 2);
    } else {
        // Clicking a group node clears the current choice and the source filter.
        m_nCurGroup = ALARM_GROUP_NONE;
        m_nCurAlarmType = -1;
        oAlarmSrcPanel->SetSourceFilter(0, CHANNEL_TYPE_NONE, 2);
    }
}

void AlarmConfigSource::OnMouseOverTreeButton(int button)
{
    if (button == kButtonDelete)
        QToolTip::showText(QCursor::pos(), tr("Delete"));
    else if (button == kButtonAdd)
        QToolTip::showText(QCursor::pos(), tr("Add"));
}

bool AlarmConfigSource::ReadChecked(QList<qint64>& ids, bool warn) const
{
    return isDeviceGroup(m_nCurGroup) ? oAlarmSrcPanel->GetCheckedDevices(ids, warn)
                                      : oAlarmSrcPanel->GetCheckedChannels(ids, warn);
}

void AlarmConfigSource::SelchlChanged()
{
    QList<qint64> ids;
    // A list holding 120 sources plus 9 checked gives 129, so the last check is undone; a total of
    // exactly 128 is allowed.
    if (ReadChecked(ids, false) && ids.size() + oSrcList->GetSourceCount() > kMaxSources) {
        oAlarmSrcPanel->RestoreLastChecked();
        PopInfo::Info(tr("The number of selected alarm sources reached the upper limit."));
    }
}

void AlarmConfigSource::on_btnAdd_clicked()
{
    QList<qint64> ids;
    // warn is true here, so a failed read can tell the user, unlike in SelchlChanged.
    if (!ReadChecked(ids, true))
        return;
    QList<CAlarmSrcBean> sources;
    for (qint64 id : ids) {
        CAlarmSrcBean src;
        // External alarms use the alarm-input type with no subtype. Panel and door alarms use a
        // fixed type with the picked code as the subtype. Every other group uses the picked code
        // as the type.
        switch (m_nCurGroup) {
        case ALARM_GROUP_EXTERNAL:
            src.alarmType = ALARM_TYPE_ALARM_IN_START;
            src.subType = 0;
            break;
        case ALARM_GROUP_ACCESS_CTRL:
            src.alarmType = ALARM_TYPE_DOOR_ACCESS;
            src.subType = m_nCurAlarmType;
            break;
        case ALARM_GROUP_ALARM_PANEL:
            src.alarmType = ALARM_TYPE_ALARM_PANEL;
            src.subType = m_nCurAlarmType;
            break;
        default:
            src.alarmType = m_nCurAlarmType;
            src.subType = 0;
            break;
        }
        src.sourceId = id;
        sources.append(src);
    }
    oSrcList->AddSources(sources);
    // No count check is made here; the cap is applied as boxes are ticked. Unchecking afterwards
    // makes the next add start empty.
    oAlarmSrcPanel->UncheckAll();
}
