/*
 * Fills the view tree and handles its buttons. BuildTree rebuilds the whole model from one service
 * query, under a Default View group, which playback mode leaves out, and a Custom View group, then
 * applies any stored filter again. Node buttons, double clicks and the Rename and Delete actions
 * fetch the view from the service by id before they act. They then play it, open a sequence
 * dialog, rename it or delete it, and report to the owner through signals. The right to change
 * views is asked of the service each time it matters. Setting the current view rebuilds the tree
 * so that the current-view icons follow it.
 */
#include "view_panel.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_search_edit.h"
#include "device_group_info.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include "view_config_dlg.h"
#include "view_multi_seq_edit_dlg.h"
#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int kEventViews = 59;
constexpr int kPermViews = 9;
// The two group nodes carry these negative values in place of a view id; valueOf also answers
// kDefaultGroup for a null item.
constexpr COMMON_ID kDefaultGroup = -1;
constexpr COMMON_ID kCustomGroup = -2;
// Each Button value is used as an index into the icon tables below and is compared with the button
// value the tree reports on a click.
enum Button { BtnMenu = 0, BtnPlay = 1, BtnAddView = 2, BtnSequence = 3 };

const QString kGroupIcon = QStringLiteral(":/pic/custom_view/custom_view.png");

TreeNodeButton button(Button id)
{
    static const char* const icons[] = {":/pic/tree/menu_normal.png", ":/pic/tree/play_normal.png",
                                        ":/pic/tree/add_normal.png", ":/pic/tree/patrol_normal.png"};
    // id indexes the table directly, so it must be one of the four Button values.
    return TreeNodeButton(id, QLatin1String(icons[id]));
}

QString activeIcon(Button id)
{
    static const char* const icons[] = {":/pic/tree/menu_active.png", ":/pic/tree/play_active.png",
                                        ":/pic/tree/add_active.png", ":/pic/tree/patrol_active.png"};
    return QLatin1String(icons[id]);
}

void setButtons(TreeItem& item, std::initializer_list<Button> ids)
{
    QList<TreeNodeButton> buttons;
    QList<QString> active;
    for (Button b : ids) {
        buttons << button(b);
        active << activeIcon(b);
    }
    item.SetButtons(buttons);
    item.SetButtonIcons(active);
}

void fillPinyin(TreeItem& item)
{
    if (PinyinManager* p = PinyinManager::GetInstance())
        p->GetPinyin(item.bean.text, item.bean.pinyin);
}

COMMON_ID valueOf(const TreeItem* item)
{
    return item ? TreeModel::ToId(item->bean.value) : kDefaultGroup;
}

void showFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}
} // namespace

ViewPanel::ViewPanel(QWidget* parent) : ViewTreePanel(EVENT_GROUP_VIEW, kEventViews, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewPanel"));
    resize(435, 413);
    m_treeView->setDragEnabled(false);

    connect(m_btnAdd, &QPushButton::clicked, this, &ViewPanel::on_btnAdd_clicked);
    connect(m_btnEdit, &QPushButton::clicked, this, &ViewPanel::on_btnEdit_clicked);
    connect(m_btnDel, &QPushButton::clicked, this, &ViewPanel::on_btnDel_clicked);
    connect(m_treeView, &QAbstractItemView::clicked, this, &ViewPanel::on_treeView_clicked);
    connect(m_treeView, &TreeViewEx::click_left_button, this, &ViewPanel::on_pushTreeItemButton);
    connect(m_treeView, &TreeViewEx::mouse_double_click, this, &ViewPanel::OnPlayView);

    m_actRename = new QAction(tr("Rename"), this);
    m_actDelete = new QAction(tr("Delete"), this);
    // Playback mode starts off, so the LoadViews call below builds the full tree with the default
    // group.
    m_bPlaybackMode = 0;
    connect(m_actRename, &QAction::triggered, this, &ViewPanel::OnEdit);
    connect(m_actDelete, &QAction::triggered, this, &ViewPanel::OnDelete);

    LoadViews();
    Listen();
}

void ViewPanel::Reload()
{
    LoadViews();
}

bool ViewPanel::MayChangeViews() const
{
    // Asked again at every call; only an answer of exactly 1 allows changes.
    return CServiceManager::GetInstance()->SessionQueryUserPermission(kPermViews) == 1;
}

TreeItem* ViewPanel::AddViewNode(const CViewBean& view, TreeItem* parent, bool buttons)
{
    static const char* const texts[] = {QT_TR_NOOP("1-Split"), QT_TR_NOOP("4-Split"), QT_TR_NOOP("9-Split"),
                                        QT_TR_NOOP("16-Split"), QT_TR_NOOP("25-Split")};
    static const int splits[] = {1, 4, 9, 16, 25};
    TreeItem item(nullptr);
    item.bean.value = QVariant(qlonglong(view.id));
    // The current view is matched by id alone.
    const bool current = view.id == m_curView.id;
    if (view.kind == 0) {
        // Kind 0 views are the default layouts and must have ids 1 to 5: for example id 3 gives n
        // 2, the text 9-Split and view_9.png, or default_view_9_sel.png when it is the current
        // view.
        const int n = int(view.id) - 1;
        item.bean.text = tr(texts[n]);
        item.icon = current ? QStringLiteral(":/pic/custom_view/default_view_%1_sel.png").arg(splits[n])
                            : QStringLiteral(":/pic/custom_view/view_%1.png").arg(splits[n]);
        if (buttons)
            setButtons(item, {BtnSequence, BtnPlay});
    } else {
        item.bean.text = QString::fromStdString(view.name);
        item.icon = current ? QStringLiteral(":/pic/custom_view/custom_view_sel.png")
                            : QStringLiteral(":/pic/custom_view/custom_view_item.png");
        // Menu (rename, delete) only for users who may change views.
        if (buttons) {
            if (MayChangeViews())
                setButtons(item, {BtnMenu, BtnPlay});
            else
                setButtons(item, {BtnPlay});
        }
    }
    fillPinyin(item);
    return m_pModel->AddItem(item, parent);
}

void ViewPanel::BuildTree(bool playback)
{
    m_pModel->BeginReset(true);
    TreeItem* defaults = nullptr;
    // In playback mode no Default View group is made and defaults stays null; the loop below never
    // uses it then, because it adds only kind 1 views.
    if (!playback) {
        TreeItem group(nullptr);
        group.bean.value = QVariant(qlonglong(kDefaultGroup));
        group.bean.text = tr("Default View");
        group.icon = kGroupIcon;
        fillPinyin(group);
        defaults = m_pModel->AddItem(group, nullptr);
    }
    TreeItem custom(nullptr);
    custom.bean.value = QVariant(qlonglong(kCustomGroup));
    custom.bean.text = tr("Custom View");
    custom.icon = kGroupIcon;
    // The group gets buttons only outside playback mode; in playback it has none.
    if (!playback) {
        if (MayChangeViews())
            setButtons(custom, {BtnSequence, BtnAddView});
        else
            setButtons(custom, {BtnSequence});
    }
    fillPinyin(custom);
    TreeItem* customs = m_pModel->AddItem(custom, nullptr);

    std::list<CViewBean> views;
    // A failed query leaves both groups empty and shows no message.
    const bool ok = CServiceManager::GetInstance()->ViewQueryElement(views, 1) == 0;
    if (ok) {
        for (const CViewBean& v : views) {
            // Playback keeps only kind 1 views, without buttons. Otherwise every nonzero kind goes
            // under Custom View, and kind 0 goes under Default View only for ids 1 to 5, since
            // AddViewNode indexes its tables by id - 1.
            if (playback) {
                if (v.kind == 1)
                    AddViewNode(v, customs, false);
            } else if (v.kind != 0) {
                AddViewNode(v, customs, true);
            } else if (v.id >= 1 && v.id <= 5) {
                AddViewNode(v, defaults, true);
            }
        }
    }
    m_pModel->EndReset(false, true);
    // The stored filter is applied again only after a successful query.
    if (ok && !m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void ViewPanel::LoadViews()
{
    // Playback hides the tool bar here; the other branch does not show it again, only
    // SetToolBarVisible does.
    if (m_bPlaybackMode) {
        m_toolBar->hide();
        BuildTree(true);
    } else {
        BuildTree(false);
    }
}

void ViewPanel::SetToolBarVisible(bool visible)
{
    // In playback mode the bar stays hidden whatever is asked.
    m_toolBar->setVisible(visible && !m_bPlaybackMode);
}

COMMON_ID ViewPanel::GetCurrentViewId()
{
    TreeItem* item = m_pModel->GetCurrentItem();
    // Without a current item the answer is kDefaultGroup, the same value as the Default View group
    // node.
    return item ? valueOf(item) : kDefaultGroup;
}

void ViewPanel::setCurView(CViewBean view)
{
    // Rebuilds the whole tree so the current-view icons move to the new view.
    m_curView = view;
    LoadViews();
}

void ViewPanel::on_pushTreeItemButton(long button, QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const COMMON_ID v = valueOf(item);
    // The Default View group node is given no buttons, so nothing is done for it.
    if (v == kDefaultGroup)
        return;
    if (v == kCustomGroup) {
        if (button == BtnAddView) {
            if (!MayChangeViews())
                return;
            ViewConfigDlg dlg(nullptr, this);
            UiSeam::Exec(&dlg);
        } else if (button == BtnSequence) {
            // Sequence over the Custom View group takes the id of every child of the group node,
            // in order.
            QList<COMMON_ID> ids;
            for (int i = 0; i < item->ChildCount(); ++i)
                ids.append(valueOf(item->Child(i)));
            MultiSeqEditDlg dlg(nullptr);
            if (UiSeam::Exec(&dlg) == QDialog::Accepted) {
                const int interval = dlg.GetInterval();
                emit seq_display_custom_views(ids, interval);
            }
        }
        return;
    }
    // The menu's actions work on the model's current item, not on the node whose button was
    // pressed.
    if (button == BtnMenu) {
        if (!MayChangeViews())
            return;
        QMenu menu;
        menu.addAction(m_actRename);
        menu.addAction(m_actDelete);
        menu.exec(QCursor::pos());
        return;
    }
    if (button < 0)
        return;
    CViewBean view;
    // The view is fetched from the service; if the lookup fails, nothing happens.
    if (CServiceManager::GetInstance()->ViewGetElement(v, view) != 0)
        return;
    if (button == BtnPlay) {
        setCurView(view);
        emit play_view(view);
    } else if (button == BtnSequence && view.kind == 0) {
        MultiSeqEditDlg dlg(nullptr);
        if (UiSeam::Exec(&dlg) == QDialog::Accepted) {
            const int interval = dlg.GetInterval();
            emit seq_display_default_view(view, interval);
            setCurView(view);
        }
    }
}

void ViewPanel::PlayNode(TreeItem* item)
{
    CViewBean view;
    // A group node's negative value is sent to the service too; nothing plays unless the lookup
    // succeeds.
    if (CServiceManager::GetInstance()->ViewGetElement(valueOf(item), view) != 0)
        return;
    setCurView(view);
    emit play_view(view);
}

void ViewPanel::OnPlayView(QModelIndex& index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        QV_LOG(3, "Invalid index");
        return;
    }
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    PlayNode(item);
}

QString ViewPanel::ButtonTip(int button) const
{
    switch (button) {
    case BtnMenu: return tr("Menu");
    case BtnPlay: return tr("Play");
    case BtnAddView: return tr("Add View");
    case BtnSequence: return tr("Sequence Display");
    default: return QString();
    }
}

void ViewPanel::OnEdit()
{
    TreeItem* item = m_pModel->GetCurrentItem();
    // Rename checks rights but not the kind of item; the menu that offers it appears only on
    // custom view nodes.
    if (!item || !MayChangeViews())
        return;
    GroupInfo dlg(this);
    dlg.setWindowTitle(tr("Edit View Name"));
    dlg.SetGroupName(item->bean.text);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    // The view is read again only after the dialog is accepted, and only its name is changed
    // before it is sent back.
    CViewBean view;
    if (CServiceManager::GetInstance()->ViewGetElement(valueOf(item), view) != 0)
        return;
    view.name = dlg.GetGroupName().toStdString();
    const int r = CServiceManager::GetInstance()->ViewModifyElement(view);
    if (r != 0)
        showFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("View modified successfully.")));
}

// The current item when it is an own view the user may change; else nothing, after saying why.
TreeItem* ViewPanel::CurrentOwnView() const
{
    TreeItem* item = m_pModel->GetCurrentItem();
    if (!item) {
        showFailure(tr("Please select one item."));
        return nullptr;
    }
    TreeItem* parent = item->Parent();
    // A top-level item is a group node and is refused without a message.
    if (!parent || m_pModel->IsRoot(parent))
        return nullptr;
    if (valueOf(parent) == kDefaultGroup) {
        showFailure(tr("Cannot edit or delete a default view."));
        return nullptr;
    }
    // A user without rights also gets nothing back, and no message.
    return MayChangeViews() ? item : nullptr;
}

void ViewPanel::OnDelete()
{
    TreeItem* item = CurrentOwnView();
    if (!item)
        return;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const COMMON_ID id = valueOf(item);
    // One-row batch: both the call's code and the row's own result are checked before reporting
    // success.
    std::list<CBatchTaskResult> rows{CBatchTaskResult(id, 0)};
    const int r = CServiceManager::GetInstance()->ViewDelElements(rows);
    if (r != 0) {
        showFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    if (rows.front().result != 0) {
        showFailure(TxtErrCode::GetInstance()->GetText(rows.front().result));
        return;
    }
    // The tree is not rebuilt here; delete_view carries the id to the owner.
    emit delete_view(int(id));
}

void ViewPanel::on_treeView_clicked(QModelIndex index)
{
    Q_UNUSED(index);
    TreeItem* item = m_pModel->GetCurrentItem();
    // The index is ignored in favour of the current item; every node except the Default View
    // group, the Custom View group included, emits selview_changed.
    if (item && valueOf(item) != kDefaultGroup)
        emit selview_changed();
}

void ViewPanel::on_btnAdd_clicked()
{
    if (!MayChangeViews())
        return;
    ViewConfigDlg dlg(nullptr, this);
    UiSeam::Exec(&dlg);
}

void ViewPanel::on_btnEdit_clicked()
{
    TreeItem* item = CurrentOwnView();
    if (!item)
        return;
    CViewBean view;
    const int r = CServiceManager::GetInstance()->ViewGetElement(valueOf(item), view);
    if (r != 0) {
        showFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    ViewConfigDlg dlg(&view, this);
    UiSeam::Exec(&dlg);
}

void ViewPanel::on_btnDel_clicked()
{
    // The same checks and confirmation as the menu's Delete.
    OnDelete();
}
