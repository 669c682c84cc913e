/*
 * Edits one saved view and keeps three things in step: the 64 panes in the grid, the channel tree
 * and sequence panel that mark which resources are bound, and the list under the grid that shows
 * the selected pane's resource. Panes report clicks, drops and closes through signals. The dialog
 * turns each one into AddResItem or DelResItem on the trees and SetPaneRes on the list. The
 * constructor copies the view into m_view and InitData loads it into the panes. On OK, SavePanes
 * and the edited fields are written back and the service manager adds or modifies the view; the
 * dialog closes only when that returns 0.
 */
#include "view_config_dlg.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_layout_manager.h"
#include "video_play_select_stream.h"
#include "video_playctrl_layout.h"
#include "view_config_pane.h"
#include "view_config_panel.h"
#include "view_layout.h"
#include "view_patrol_list.h"
#include "view_patrol_panel.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stream value that AssignChannels keeps as it is instead of clamping it to the channel's stream
// count.
constexpr int kStreamAuto = 255;
constexpr int kPermSequenceSection = 12;
constexpr int kPermSequences = 11;
} // namespace

ViewConfigDlg::ViewConfigDlg(const CViewBean* view, QWidget* parent) : DialogEx(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewConfigDlg"));
    resize(970, 750);
    setWindowTitle(tr("View Info"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_5"));
    outer->setSpacing(20);
    const QMargins m = outer->contentsMargins();
    outer->setContentsMargins(m.left(), 35, m.right(), m.bottom());

    auto* nameRow = new QHBoxLayout();
    nameRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    nameRow->setSpacing(10);
    auto* label = new QLabel(tr("Name"), this);
    label->setObjectName(QStringLiteral("label"));
    m_name = new CustomEdit(this);
    m_name->setObjectName(QStringLiteral("oNameEdit"));
    m_name->setFixedWidth(200);
    nameRow->addWidget(label);
    nameRow->addWidget(m_name);
    nameRow->addStretch(1);
    outer->addLayout(nameRow);

    auto* middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout_3"));
    middle->setSpacing(10);
    auto* left = new QFrame(this);
    left->setObjectName(QStringLiteral("frame"));
    left->setFixedWidth(280);
    left->setFrameShape(QFrame::StyledPanel);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(1, 1, 1, 1);
    auto* btnChnTitle = new QPushButton(tr("Video Channel"), left);
    btnChnTitle->setObjectName(QStringLiteral("btnChnTitle"));
    leftLayout->addWidget(btnChnTitle);
    auto* wallGroupPanel = new QFrame(left);
    wallGroupPanel->setObjectName(QStringLiteral("wallGroupPanel"));
    wallGroupPanel->setFrameShape(QFrame::NoFrame);
    auto* groupLayout = new QVBoxLayout(wallGroupPanel);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    groupLayout->setSpacing(0);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame4 = new QFrame(wallGroupPanel);
    frame4->setObjectName(QStringLiteral("frame_4"));
    frame4->setFrameShape(QFrame::StyledPanel);
    auto* frame4Layout = new QHBoxLayout(frame4);
    frame4Layout->setObjectName(QStringLiteral("horizontalLayout_5"));
    frame4Layout->setContentsMargins(0, 0, 0, 0);
    frame4Layout->addStretch(1);
    m_btnToAll = new QPushButton(frame4);
    m_btnToAll->setObjectName(QStringLiteral("btnToAll"));
    m_btnToAll->setToolTip(tr("Batch Add"));
    frame4Layout->addWidget(m_btnToAll);
    groupLayout->addWidget(frame4);
    m_chn = new ViewConfigPanel(wallGroupPanel);
    m_chn->setObjectName(QStringLiteral("oChn"));
    groupLayout->addWidget(m_chn);
    leftLayout->addWidget(wallGroupPanel, 3);
    m_btnPatrolTitle = new QPushButton(tr("Sequence Resource"), left);
    m_btnPatrolTitle->setObjectName(QStringLiteral("btnPatrolTitle"));
    leftLayout->addWidget(m_btnPatrolTitle);
    m_patrol = new PatrolPanel(left);
    m_patrol->setObjectName(QStringLiteral("oPatrol"));
    leftLayout->addWidget(m_patrol, 2);
    middle->addWidget(left);

    auto* right = new QFrame(this);
    right->setObjectName(QStringLiteral("frame_2"));
    right->setFrameShape(QFrame::StyledPanel);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    rightLayout->setSpacing(1);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* gridColumn = new QVBoxLayout();
    gridColumn->setObjectName(QStringLiteral("verticalLayout"));
    gridColumn->setSpacing(0);
    auto* frame3 = new QFrame(right);
    frame3->setObjectName(QStringLiteral("frame_3"));
    frame3->setFrameShape(QFrame::NoFrame);
    auto* frame3Layout = new QVBoxLayout(frame3);
    frame3Layout->setObjectName(QStringLiteral("verticalLayout_6"));
    frame3Layout->setSpacing(0);
    frame3Layout->setContentsMargins(1, 1, 1, 1);
    m_grid = new QGridLayout();
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(0);
    frame3Layout->addLayout(m_grid);
    gridColumn->addWidget(frame3, 1);
    m_layoutCtrl = new ViewLayout(right);
    m_layoutCtrl->setObjectName(QStringLiteral("oLayoutCtrl"));
    m_layoutCtrl->setFixedHeight(42);
    gridColumn->addWidget(m_layoutCtrl);
    rightLayout->addLayout(gridColumn, 1);
    m_list = new PatrolList(right);
    m_list->setObjectName(QStringLiteral("oPatrolList"));
    m_list->setFixedHeight(150);
    rightLayout->addWidget(m_list);
    middle->addWidget(right, 1);
    outer->addLayout(middle, 1);

    auto* remarksRow = new QHBoxLayout();
    remarksRow->setObjectName(QStringLiteral("horizontalLayout"));
    auto* remarksLabel = new QVBoxLayout();
    remarksLabel->setObjectName(QStringLiteral("verticalLayout_1"));
    auto* label2 = new QLabel(tr("Remarks"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    remarksLabel->addWidget(label2);
    remarksLabel->addItem(new QSpacerItem(20, 42, QSizePolicy::Minimum, QSizePolicy::Expanding));
    remarksRow->addLayout(remarksLabel);
    m_desc = new MulitLineEdit(this);
    m_desc->setObjectName(QStringLiteral("oDescEdit"));
    m_desc->setFixedHeight(60);
    remarksRow->addWidget(m_desc);
    outer->addLayout(remarksRow);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_1"));
    buttons->addStretch(1);
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);
    // Slots are connected by name here, while the buttons are still called btnOK and btnCancel.
    // Renaming them below does not undo the connections.
    QMetaObject::connectSlotsByName(this);

    m_name->SetRule(EDIT_RULE_ANY, 64, 1);
    m_desc->SetLengthRange(128, 0);
    m_list->SetEditable(false);

    // From here on, widgets get the names that style sheets select by. Several frames share one
    // name, so one rule styles all of them.
    left->setObjectName(QStringLiteral("PanelBackgroud"));
    btnChnTitle->setObjectName(QStringLiteral("PanelCtrl"));
    frame4->setObjectName(QStringLiteral("ScenePanelFrame"));
    m_btnToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    m_btnPatrolTitle->setObjectName(QStringLiteral("PanelCtrl"));
    right->setObjectName(QStringLiteral("PanelBackgroud"));
    frame3->setObjectName(QStringLiteral("PanelBackgroud"));
    m_btnOK->setObjectName(QStringLiteral("btnOk"));

    CServiceManager* svc = CServiceManager::GetInstance();
    // The sequence title and panel are shown only when the first permission query returns 1. The
    // panel's tool bar depends on a separate permission.
    const bool sequences = svc->SessionQueryUserPermission(kPermSequenceSection) == 1;
    m_btnPatrolTitle->setVisible(sequences);
    m_patrol->setVisible(sequences);
    m_patrol->SetToolBarVisible(svc->SessionQueryUserPermission(kPermSequences) == 1);

    QList<QWidget*> paneWidgets;
    // All 64 panes are created up front and hidden; the layout manager decides which of them the
    // grid shows.
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new ViewConfigPane(this);
        pane->SetIndex(i);
        pane->hide();
        connect(pane, &ViewConfigPane::bind_res, this, &ViewConfigDlg::OnBindRes);
        connect(pane, &ViewConfigPane::sel_pane, this, &ViewConfigDlg::OnSelPane);
        connect(pane, &ViewConfigPane::del_res, this, &ViewConfigDlg::DelResItem);
        connect(pane, &ViewConfigPane::batch_add, this, &ViewConfigDlg::OnDragAdd);
        m_panes.append(pane);
        paneWidgets.append(pane);
    }
    // The layout manager is created with new and deleted in the destructor.
    m_pLayout = new LayoutManager(m_grid);
    m_pLayout->SetPaneList(paneWidgets);

    connect(m_layoutCtrl, &ViewLayout::OnClickLayout, this, &ViewConfigDlg::OnSetLayout);
    connect(m_layoutCtrl->GetLayoutPopup(), &PlayCtrlLayout::OnClickLayout, this, &ViewConfigDlg::OnSetLayout);
    connect(m_list, &PatrolList::change_stream, this, &ViewConfigDlg::OnChangeStream);
    connect(m_list, &PatrolList::change_preset, this, &ViewConfigDlg::OnChangePreset);
    connect(m_list, &PatrolList::delete_all, this, &ViewConfigDlg::OnDeleteAll);
    connect(m_btnToAll, &QPushButton::clicked, this, &ViewConfigDlg::OnBatchAdd);

    // With no view given, m_bNew stays true and the default CViewBean is edited, so OK adds a view
    // instead of modifying one.
    if (view) {
        m_bNew = false;
        m_view = *view;
    }
    m_pSelPane = nullptr;
    // InitData runs before the delayed tree and list refreshes, so the bound channels and
    // sequences it records are already present when they are drawn.
    InitData();
    m_chn->RefreshTreeLater();
    m_patrol->ResetModelLater();
}

ViewConfigDlg::~ViewConfigDlg()
{
    delete m_pLayout;
}

int ViewConfigDlg::ShownPaneCount() const
{
    return m_pLayout->GetShowCount();
}

void ViewConfigDlg::InitData()
{
    m_name->setText(QString::fromStdString(m_view.name));
    m_desc->setPlainText(QString::fromStdString(m_view.remark));
    // The layout is applied before the panes are filled, so ShownPaneCount is right from the
    // start.
    m_pLayout->SetLayout(static_cast<VIDEO_LAYOUT_E>(m_view.layout), false);
    for (int i = 0; i < kPaneCount; ++i) {
        CViewRes res;
        // Each pane gets a resource, and an index the view does not store gets a default CViewRes.
        // This clears panes that would otherwise keep an earlier state.
        const auto it = m_view.panes.find(i);
        if (it != m_view.panes.end()) {
            res = it->second;
            // A live resource that carries a device code has its channel id resolved again from
            // the stored id and that code before it is used.
            if (res.kind == 0 && !res.deviceCode.empty())
                res.channelId = PatrolList::ResolveChannel(res.channelId, res.deviceCode, res.channelId);
            // Only non-empty resources are marked as bound in the trees.
            if (!res.IsEmpty())
                AddResItem(res);
        }
        m_panes[i]->SetRes(res);
    }
}

void ViewConfigDlg::AddResItem(CViewRes oViewRes)
{
    // Kind 1 is a sequence and goes to the sequence panel; every other kind goes to the channel
    // tree. Both refreshes are scheduled rather than run now.
    if (oViewRes.kind == 1) {
        m_patrol->AddBindPatrol(oViewRes.seqId);
        m_patrol->ResetModelLater();
    } else {
        m_chn->AddBindChn(oViewRes.channelId);
        m_chn->RefreshTreeLater();
    }
}

void ViewConfigDlg::DelResItem(CViewRes oViewRes)
{
    if (oViewRes.kind == 1) {
        m_patrol->DelBindPatrol(oViewRes.seqId);
        m_patrol->ResetModelLater();
    } else {
        m_chn->DelBindChn(oViewRes.channelId);
        m_chn->RefreshTreeLater();
    }
}

void ViewConfigDlg::OnSelPane(ViewConfigPane* pane)
{
    // A null pane clears the selection without touching the list.
    if (!pane) {
        if (m_pSelPane)
            m_pSelPane->SetSelected(false);
        m_pSelPane = nullptr;
        return;
    }
    // A bound pane highlights its resource in a tree. Here any kind other than 0 counts as a
    // sequence.
    if (pane->IsBound()) {
        const CViewRes& res = pane->GetRes();
        if (res.kind != 0)
            m_patrol->SelectPatrol(res.seqId);
        else
            m_chn->SelectChannel(res.channelId);
    }
    // Selecting the pane that is already selected only repeats the tree highlight; the list is
    // reloaded only when the selection changes.
    if (pane != m_pSelPane) {
        if (m_pSelPane)
            m_pSelPane->SetSelected(false);
        m_pSelPane = pane;
        pane->SetSelected(true);
        m_list->SetPaneRes(pane, pane->GetRes());
    }
}

void ViewConfigDlg::OnBindRes(ViewConfigPane* pane, CViewRes oViewRes)
{
    // The pane is selected first, so the list update below targets it. The list then shows the new
    // resource even when OnSelPane did not reload it.
    OnSelPane(pane);
    if (!oViewRes.IsEmpty())
        AddResItem(oViewRes);
    m_list->SetPaneRes(pane, oViewRes);
}

void ViewConfigDlg::OnSetLayout(VIDEO_LAYOUT_E enLayout)
{
    // Layout values outside 0 to 20 are logged and ignored.
    if (int(enLayout) >= 21 || int(enLayout) < 0) {
        QV_LOG(3, QStringLiteral("Invalid layout [%1]").arg(int(enLayout)));
        return;
    }
    m_pLayout->SetLayout(enLayout, false);
    // Example: if pane 6 is selected and the new layout shows 4 panes, pane 0 becomes selected, so
    // the selection never sits on a hidden pane.
    if (m_pSelPane && m_pSelPane->GetIndex() >= m_pLayout->GetShowCount())
        OnSelPane(m_panes.first());
}

// The list identifies a pane by an untyped pointer. Only pointers to this dialog's own panes are
// returned; any other pointer gives null, and the callers ignore it.
ViewConfigPane* ViewConfigDlg::PaneOf(N_LPVOID pane) const
{
    for (ViewConfigPane* p : m_panes)
        if (p == pane)
            return p;
    return nullptr;
}

void ViewConfigDlg::OnChangeStream(N_LPVOID pane, int stream)
{
    ViewConfigPane* p = PaneOf(pane);
    if (!p)
        return;
    // The resource is copied, changed and set back, so the pane redraws its text and style.
    CViewRes res = p->GetRes();
    res.stream = stream;
    p->SetRes(res);
}

void ViewConfigDlg::OnChangePreset(N_LPVOID pane, CHN_ID channel, int preset)
{
    ViewConfigPane* p = PaneOf(pane);
    if (!p)
        return;
    CViewRes res = p->GetRes();
    res.channelId = channel;
    res.preset = preset;
    p->SetRes(res);
}

void ViewConfigDlg::OnDeleteAll(N_LPVOID pane)
{
    ViewConfigPane* p = PaneOf(pane);
    if (!p)
        return;
    // Unbinds from the trees before clearing, so the tree marks are not left behind.
    if (p->IsBound())
        DelResItem(p->GetRes());
    p->SetRes(CViewRes());
}

// Fills panes with the given channels, starting at firstPane. A pane's earlier resource is unbound
// first. Filling stops at the last shown pane: with 16 panes shown, starting at 14 with 5 channels
// fills panes 14 and 15 and drops the other 3.
void ViewConfigDlg::AssignChannels(const QList<CHN_ID>& channels, int stream, int firstPane)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    int index = firstPane;
    for (CHN_ID id : channels) {
        if (index < 0 || index >= m_pLayout->GetShowCount() || index >= m_panes.size())
            break;
        ViewConfigPane* pane = m_panes[index];
        if (pane->IsBound())
            DelResItem(pane->GetRes());
        CChannelBean channel;
        svc->GetChnInfo(id, channel);
        int chosen = stream;
        // The requested stream is limited to the channel's streams. Asking for stream 2 on a
        // channel with 2 streams gives 1, and a channel with 0 streams gives 0. The automatic
        // value passes unchanged.
        if (chosen != kStreamAuto && chosen >= channel.streamCount)
            chosen = qMax(0, channel.streamCount - 1);
        CViewRes res;
        res.kind = 0;
        res.seqId = -1;
        res.channelId = id;
        res.stream = chosen;
        CDeviceBean device;
        // The lower 32 bits of the channel id, taken as a signed 32-bit value, are looked up as
        // the device. If the lookup fails, the resource keeps an empty device code.
        if (svc->DevGetElement(static_cast<long long>(static_cast<int32_t>(id & 0xFFFFFFFF)), device) == 0)
            res.deviceCode = device.deviceCode;
        pane->SetRes(res);
        pane->SetBound(true);
        AddResItem(res);
        ++index;
    }
}

void ViewConfigDlg::OnBatchAdd()
{
    QList<qint64> ids;
    // Nothing happens when the channel tree reports no checked channels.
    if (!m_chn->GetCheckedChannels(ids, true))
        return;
    // Batch add needs a selected pane as the first target; without one a message is shown and
    // nothing changes.
    if (!m_pSelPane) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a window.")));
        return;
    }
    // The stream picker runs modally, and the batch goes ahead only if it is accepted.
    PlaySelectStream dlg(nullptr);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    QList<CHN_ID> channels;
    for (qint64 id : qAsConst(ids))
        channels.append(id);
    AssignChannels(channels, dlg.GetSelStream(), m_pSelPane->GetIndex());
    // Checks are cleared after assignment, so the same channels are not added again on the next
    // batch.
    m_chn->UncheckAll();
    m_list->SetPaneRes(m_pSelPane, m_pSelPane->GetRes());
}

void ViewConfigDlg::OnDragAdd(QList<CHN_ID>& oChnList, int lStream, int lPaneId)
{
    // Assignment works on a copy of the dragged list.
    const QList<CHN_ID> channels = oChnList;
    AssignChannels(channels, lStream, lPaneId);
    m_chn->UncheckAll();
    // A pane index that is out of range still clears the checks, but no pane is selected.
    if (lPaneId < 0 || lPaneId >= m_panes.size())
        return;
    ViewConfigPane* pane = m_panes[lPaneId];
    OnSelPane(pane);
    m_list->SetPaneRes(pane, pane->GetRes());
}

void ViewConfigDlg::SavePanes()
{
    // All 64 entries are written. Panes beyond the shown count are saved as empty, so resources in
    // panes the layout hides are dropped.
    const int shown = m_pLayout->GetShowCount();
    for (int i = 0; i < kPaneCount; ++i)
        m_view.panes[i] = i < shown ? m_panes[i]->GetRes() : CViewRes();
}

void ViewConfigDlg::on_btnOK_clicked()
{
    // An empty name blocks saving and keeps the dialog open.
    if (m_name->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the view name.")));
        return;
    }
    SavePanes();
    m_view.name = m_name->text().toStdString();
    m_view.remark = m_desc->toPlainText().toStdString();
    m_view.layout = m_pLayout->GetCurLayout();
    CServiceManager* svc = CServiceManager::GetInstance();
    const int r = m_bNew ? svc->ViewAddElement(m_view) : svc->ViewModifyElement(m_view);
    // Only a result of 0 closes the dialog. Any other result is shown as its error text, and the
    // dialog stays open for another try.
    if (r == 0) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
}

void ViewConfigDlg::on_btnCancel_clicked()
{
    // Nothing is written back, so the caller's view is left unchanged.
    reject();
}
