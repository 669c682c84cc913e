/*
 * Implements the scene list of one wall. LoadScenes rebuilds the tree from the service's scene
 * list. A row's play button emits switch_scene, and the Add, Edit and Delete buttons emit
 * add_scene, edit_scene and del_scene for the owner to act on. Service events of the wall group
 * are filtered in Update, copied, and passed through a queued signal to OnEventReport, which
 * reloads the list on the widget's thread. The search box only filters rows in the model.
 */
#include "wall_scenepanel.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// This is the only event type Update passes on, and the event must also carry the current wall id
// in its A field.
constexpr int kEventSceneList = 45;
}

WallScenePanel::WallScenePanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    auto* frameLayout = new QHBoxLayout(m_pFrame);
    frameLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(0);
    frameLayout->addLayout(buttons);
    buttons->addStretch(1);
    m_pAdd = new QPushButton(m_pFrame);
    m_pAdd->setObjectName(QStringLiteral("btnAdd"));
    m_pEdit = new QPushButton(m_pFrame);
    m_pEdit->setObjectName(QStringLiteral("btnEdit"));
    m_pDel = new QPushButton(m_pFrame);
    m_pDel->setObjectName(QStringLiteral("btnDel"));
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pEdit);
    buttons->addWidget(m_pDel);
    layout->addWidget(m_pFrame);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("framePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    panelLayout->setSpacing(5);
    panelLayout->setContentsMargins(7, 7, 7, -1);
    m_pSearch = new SearchEdit(panel);
    m_pSearch->setObjectName(QStringLiteral("oSearchEdit"));
    m_pTree = new TreeViewEx(panel);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setFrameShape(QFrame::NoFrame);
    m_pTree->setTabKeyNavigation(false);
    m_pTree->setDropIndicatorShown(false);
    m_pTree->setRootIsDecorated(true);
    panelLayout->addWidget(m_pSearch);
    panelLayout->addWidget(m_pTree, 1);
    layout->addWidget(panel, 1);
    QMetaObject::connectSlotsByName(this);

    m_pFrame->setObjectName(QStringLiteral("ScenePanelFrame"));
    m_pAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    m_pEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    m_pDel->setObjectName(QStringLiteral("ScenebtnDel"));
    m_pAdd->setToolTip(tr("Add"));
    m_pEdit->setToolTip(tr("Edit"));
    m_pDel->setToolTip(tr("Delete"));

    connect(m_pTree, &TreeViewEx::click_left_button, this, &WallScenePanel::On_pushTreeItemButton);
    connect(m_pTree, &TreeViewEx::mouse_over_button, this, &WallScenePanel::OnMouseOverTreeButton);
    // Queued, so OnEventReport and LoadScenes run on this widget's thread even though Update is
    // called from the service's thread.
    connect(this, &WallScenePanel::report_event, this, &WallScenePanel::OnEventReport, Qt::QueuedConnection);
    connect(m_pSearch, &SearchEdit::input_changed, this, &WallScenePanel::OnFilter);
    m_pModel = new TreeModel(m_pTree, false, false, false, false, 0, nullptr);
    m_pTree->setModel(m_pModel);
    m_pTree->SetDragEnable(true, true, false);
    // -1 stands for no wall, and SetWall(-1) likewise leaves the buttons disabled.
    m_lWallId = -1;
    SetButtonsDisabled(true);
    // Attached only once the model and tree are set up. The destructor detaches first and only
    // then removes the model.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_WALL);
}

WallScenePanel::~WallScenePanel()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_WALL);
    m_pTree->setModel(nullptr);
    delete m_pModel;
}

void WallScenePanel::Update(CEventBean* event)
{
    // Null events, other event types and events for another wall are dropped. The wall id is read
    // atomically because this runs on the service's thread.
    if (!event || event->type != kEventSceneList || event->A != m_lWallId.load())
        return;
    // A copy travels through the queue. m_parcels holds it until OnEventReport takes it back and
    // deletes it.
    emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void WallScenePanel::SetWall(WALL_ID wallId)
{
    // The id is stored before loading because LoadScenes reads it. A -1 wall still runs a load.
    m_lWallId = wallId;
    SetButtonsDisabled(wallId == -1);
    LoadScenes();
}

void WallScenePanel::SetButtonsDisabled(bool disabled)
{
    m_pAdd->setDisabled(disabled);
    m_pDel->setDisabled(disabled);
    m_pEdit->setDisabled(disabled);
}

void WallScenePanel::LoadScenes()
{
    // The model reset brackets the rebuild, so the view never shows the rows half replaced.
    m_pModel->BeginReset(false);
    // Emptied first: the tree shows exactly what the service lists now.
    m_lstScene.clear();
    CServiceManager::GetInstance()->VideoWallGetSceneList(m_lWallId.load(), m_lstScene);
    PinyinManager* pinyin = PinyinManager::GetInstance();
    for (const CVideoWallSceneInfo& scene : m_lstScene) {
        TreeItem item(nullptr);
        // The scene id is kept as a qlonglong in the row's value, and TreeModel::ToId reads it
        // back in the button, Edit and Delete handlers.
        item.bean.value = QVariant(qlonglong(scene.sceneId));
        item.bean.text = QString::fromStdString(scene.name);
        item.bean.nodeType = TREE_NODE_WALL_SCENE;
        pinyin->GetPinyin(item.bean.text, item.bean.pinyin);
        // Button 0 is the play button. On_pushTreeItemButton acts, and OnMouseOverTreeButton shows
        // its tooltip, only for index 0.
        item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/play_normal.png"))});
        item.SetButtonIcons({QStringLiteral(":/pic/button/play_active.png")});
        m_pModel->AddItem(item, nullptr);
    }
    m_pModel->EndReset(true, false);
}

void WallScenePanel::On_pushTreeItemButton(long button, QModelIndex& index)
{
    if (button != 0)
        return;
    TreeItem* item = TreeModel::ItemFromIndex(index);
    // A click that resolves to no item still emits switch_scene, with scene id 0.
    const COMMON_ID sceneId = item ? TreeModel::ToId(item->bean.value) : 0;
    emit switch_scene(sceneId);
    // The list is rebuilt after every switch.
    LoadScenes();
}

void WallScenePanel::OnMouseOverTreeButton(qint32 button)
{
    if (button == 0)
        QToolTip::showText(QCursor::pos(), tr("Start"));
}

void WallScenePanel::on_btnAdd_clicked()
{
    // Every scene counts, also those the filter hides.
    emit add_scene(COMMON_ID(m_lstScene.size()));
}

void WallScenePanel::on_btnEdit_clicked()
{
    TreeItem* item = m_pTree->GetCurrentItem();
    if (!item) {
        PopInfo::Info(tr("Please select a scene."));
        return;
    }
    emit edit_scene(TreeModel::ToId(item->bean.value));
}

void WallScenePanel::on_btnDel_clicked()
{
    TreeItem* item = m_pTree->GetCurrentItem();
    if (!item) {
        PopInfo::Info(tr("Please select a scene."));
        return;
    }
    const COMMON_ID sceneId = TreeModel::ToId(item->bean.value);
    // The id is read before the box opens, and only a return of 1 from the yes/no box counts as
    // consent.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) == 1)
        emit del_scene(sceneId);
}

void WallScenePanel::OnEventReport(CEventBean* event)
{
    // Take releases the copy from m_parcels before it is deleted. The event's contents are never
    // read; any event that arrives just triggers a reload.
    m_parcels.Take(event);
    LoadScenes();
    delete event;
}

void WallScenePanel::OnFilter(QString text)
{
    // Filtering is left to the model; m_lstScene keeps every scene whatever the text.
    m_pModel->SetFilter(text);
}
