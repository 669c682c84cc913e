/*
 * Edits one alarm-to-wall task: a name, remarks, a wall picked in the combo box and a scene built
 * on the WallScene canvas from checked camera channels. The constructor builds the form, fills the
 * wall list, then either starts a new task (taskId -1, with an optional preselected wall) or loads
 * the existing task. After that it binds the control panel to the canvas. Picking a wall reloads
 * its capability and current scene in stripped form. OK checks the name and that the box, canvas
 * and scene name the same wall, then adds or modifies the task through the service. The
 * heap-allocated Form in ui is freed by the destructor.
 */
#include "alarmconfig_walldlg.h"
#include "alarmconfig_wallchnpanel.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "tree_model.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "wall_batchplay.h"
#include "wall_ctrlpanel.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_splitdlg.h"
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void ShowError(int code)
{
    PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
}

} // namespace

AlarmConfigWallDlg::AlarmConfigWallDlg(qint64 taskId, qint64 wallId, QWidget* parent)
    : QDialog(parent), ui(new Form), m_taskId(taskId)
{
    // The form must exist before connectSlotsByName, which binds on_btnOK_clicked and
    // on_btnCancel_clicked by object name.
    BuildForm();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);
    ui->oNameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    ui->oDescEdit->SetLengthRange(128, 0);
    QMetaObject::connectSlotsByName(this);
    // The renames come after connectSlotsByName, so the bindings made under "btnOK" and
    // "btnCancel" stay.
    ui->titleButton->setObjectName(QStringLiteral("PanelCtrl"));
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oBtnPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnToSel->setObjectName(QStringLiteral("btnPlayToScreen"));
    ui->btnToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    ui->cbxWall->setView(new QListView(ui->cbxWall));
    ui->oWallArea->SetCanvasMode(2);

    connect(ui->oWallArea, &WallScene::select_changed, this, &AlarmConfigWallDlg::OnSelChanged);
    connect(ui->oWallArea, &WallScene::sel_chn, this, &AlarmConfigWallDlg::OnSelCamera);
    connect(ui->btnToSel, &QPushButton::clicked, this, &AlarmConfigWallDlg::OnPlayToSelScreen);
    connect(ui->btnToAll, &QPushButton::clicked, this, &AlarmConfigWallDlg::OnPlayToWall);
    connect(ui->cbxWall, QOverload<int>::of(&QComboBox::activated), this, &AlarmConfigWallDlg::OnSelWall);
    // findChild returns null when the control panel has no such button, and the connection is then
    // skipped.
    if (auto* b = ui->oCtrlPanel->findChild<QPushButton*>(QStringLiteral("btnSplitJoint")))
        connect(b, &QPushButton::clicked, this, &AlarmConfigWallDlg::OnSplitJoint);
    if (auto* b = ui->oCtrlPanel->findChild<QPushButton*>(QStringLiteral("btnSortByPos")))
        connect(b, &QPushButton::clicked, this, &AlarmConfigWallDlg::OnSortByPos);

    // The wall list is filled first because the preselection and LoadTask look walls up in the box
    // with findData.
    LoadWallList();
    if (taskId == -1) {
        m_bAdd = true;
        // With no wall preselected, the box is cleared to index -1 and the canvas stays empty
        // until a wall is picked.
        if (wallId == -1) {
            ui->cbxWall->setCurrentIndex(-1);
        } else {
            std::list<CVideoWallInfo> walls;
            CServiceManager::GetInstance()->VideoWallGetList(walls);
            // The preselected wall is applied only if the service still lists it. If it does not,
            // the box keeps the first wall added by LoadWallList while the canvas stays empty, and
            // on_btnOK_clicked rejects that.
            for (const CVideoWallInfo& w : walls)
                if (w.wallId == wallId) {
                    ui->cbxWall->setCurrentIndex(ui->cbxWall->findData(QVariant::fromValue<qint64>(wallId)));
                    // setCurrentIndex does not emit activated, so the wall load is called
                    // directly.
                    OnSelWall(ui->cbxWall->currentIndex());
                    break;
                }
        }
    } else {
        m_bAdd = false;
        LoadTask();
    }
    // The control panel is bound only after either branch has given the canvas its wall.
    ui->oCtrlPanel->SetWallInfo(ui->oWallArea);
    ui->oCtrlPanel->HideSceneButtons();
    ui->oCtrlPanel->SetScene(ui->oWallArea->GetCurPane());
}

AlarmConfigWallDlg::~AlarmConfigWallDlg()
{
    delete ui;
}

void AlarmConfigWallDlg::BuildForm()
{
    setObjectName(QStringLiteral("AlarmConfigWallDlg"));
    resize(1043, 756);
    setWindowTitle(tr("Alarm to Video Wall Task Info"));
    auto* verticalLayout_4 = new QVBoxLayout(this);
    verticalLayout_4->setSpacing(20);
    verticalLayout_4->setContentsMargins(9, 35, 9, 20);

    auto* horizontalLayout_6 = new QHBoxLayout;
    horizontalLayout_6->setSpacing(50);
    ui->label = new QLabel(tr("Name"), this);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->oNameEdit = new CustomEdit(this);
    ui->oNameEdit->setObjectName(QStringLiteral("oNameEdit"));
    ui->oNameEdit->setFixedWidth(200);
    ui->label_3 = new QLabel(tr("Video Wall"), this);
    ui->label_3->setObjectName(QStringLiteral("label_3"));
    ui->cbxWall = new QComboBox(this);
    ui->cbxWall->setObjectName(QStringLiteral("cbxWall"));
    ui->cbxWall->setMinimumWidth(200);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(ui->label);
    nameRow->addWidget(ui->oNameEdit);
    auto* wallRow = new QHBoxLayout;
    wallRow->addWidget(ui->label_3);
    wallRow->addWidget(ui->cbxWall);
    horizontalLayout_6->addLayout(nameRow);
    horizontalLayout_6->addLayout(wallRow);
    horizontalLayout_6->addStretch(1);
    verticalLayout_4->addLayout(horizontalLayout_6);

    auto* horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setSpacing(10);
    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->frame->setFixedWidth(250);
    ui->frame->setFrameShape(QFrame::StyledPanel);
    ui->frame->setFrameShadow(QFrame::Raised);
    ui->frame->setLineWidth(1);
    auto* left = new QVBoxLayout(ui->frame);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    ui->titleButton = new QPushButton(tr("Video Channel"), ui->frame);
    ui->titleButton->setObjectName(QStringLiteral("titleButton"));
    left->addWidget(ui->titleButton);
    ui->AlarmGroupPanel = new QWidget(ui->frame);
    ui->AlarmGroupPanel->setObjectName(QStringLiteral("AlarmGroupPanel"));
    ui->AlarmGroupPanel->setMinimumHeight(90);
    auto* group = new QVBoxLayout(ui->AlarmGroupPanel);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(0);
    ui->oBtnPanel = new QFrame(ui->AlarmGroupPanel);
    ui->oBtnPanel->setObjectName(QStringLiteral("oBtnPanel"));
    auto* btnRow = new QHBoxLayout(ui->oBtnPanel);
    btnRow->setContentsMargins(4, 2, 4, 2);
    btnRow->addStretch(1);
    ui->btnToSel = new QPushButton(ui->oBtnPanel);
    ui->btnToSel->setObjectName(QStringLiteral("btnToSel"));
    ui->btnToSel->setToolTip(tr("Play on Screen"));
    ui->btnToAll = new QPushButton(ui->oBtnPanel);
    ui->btnToAll->setObjectName(QStringLiteral("btnToAll"));
    ui->btnToAll->setToolTip(tr("Play on Wall"));
    btnRow->addWidget(ui->btnToSel);
    btnRow->addWidget(ui->btnToAll);
    group->addWidget(ui->oBtnPanel);
    ui->oDevicePanel = new WallTaskChnPanel(ui->AlarmGroupPanel);
    ui->oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    group->addWidget(ui->oDevicePanel, 1);
    left->addWidget(ui->AlarmGroupPanel, 1);
    horizontalLayout_5->addWidget(ui->frame);

    ui->frame_2 = new QFrame(this);
    ui->frame_2->setObjectName(QStringLiteral("frame_2"));
    ui->frame_2->setFrameShape(QFrame::StyledPanel);
    ui->frame_2->setFrameShadow(QFrame::Raised);
    auto* right = new QVBoxLayout(ui->frame_2);
    // The canvas is created without a parent; addWidget reparents it to frame_2, which then owns
    // it.
    ui->oWallArea = new WallScene(true, nullptr);
    ui->oWallArea->setObjectName(QStringLiteral("oWallArea"));
    right->addWidget(ui->oWallArea, 1);
    ui->oCtrlPanel = new WallCtrlPanel(ui->frame_2);
    ui->oCtrlPanel->setObjectName(QStringLiteral("oCtrlPanel"));
    right->addWidget(ui->oCtrlPanel);
    horizontalLayout_5->addWidget(ui->frame_2, 1);
    verticalLayout_4->addLayout(horizontalLayout_5, 1);

    auto* horizontalLayout_2 = new QHBoxLayout;
    ui->label_2 = new QLabel(tr("Remarks"), this);
    ui->label_2->setObjectName(QStringLiteral("label_2"));
    ui->oDescEdit = new MulitLineEdit(this);
    ui->oDescEdit->setObjectName(QStringLiteral("oDescEdit"));
    ui->oDescEdit->setFixedHeight(60);
    horizontalLayout_2->addWidget(ui->label_2);
    horizontalLayout_2->addWidget(ui->oDescEdit);
    verticalLayout_4->addLayout(horizontalLayout_2);

    auto* horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->addStretch(1);
    ui->btnOK = new QPushButton(tr("OK"), this);
    ui->btnOK->setObjectName(QStringLiteral("btnOK"));
    ui->btnCancel = new QPushButton(tr("Cancel"), this);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout_4->addWidget(ui->btnOK);
    horizontalLayout_4->addWidget(ui->btnCancel);
    verticalLayout_4->addLayout(horizontalLayout_4);
}

void AlarmConfigWallDlg::LoadWallList()
{
    // Each item's data is the wall id as qint64, which OnSelWall and on_btnOK_clicked read back
    // with currentData.
    ui->cbxWall->clear();
    std::list<CVideoWallInfo> walls;
    CServiceManager::GetInstance()->VideoWallGetList(walls);
    for (const CVideoWallInfo& w : walls)
        ui->cbxWall->addItem(QString::fromStdString(w.name), QVariant::fromValue<qint64>(w.wallId));
}

void AlarmConfigWallDlg::ApplyCapabilityRule(const CVideoWallInfo& wall, CPMRCapability& cap)
{
    // A KT wall that cannot overlap windows also loses split support.
    if (wall.wallType == VIDEO_WALL_KT && cap.overlapSupported == 0)
        cap.splitSupport = 0;
}

void AlarmConfigWallDlg::LoadTask()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CVideoWallScene task;
    svc->AlarmGetTask(m_taskId, task);
    CVideoWallInfo wall;
    svc->VideoWallGetWall(task.wallId, wall);
    CPMRCapability cap;
    svc->VideoWallGetCap(wall, cap);
    ui->oNameEdit->setText(QString::fromStdString(task.name));
    ui->oDescEdit->setPlainText(QString::fromStdString(task.description));
    // If the task's wall is no longer listed, the box drops to index -1 and OK refuses to save.
    ui->cbxWall->setCurrentIndex(ui->cbxWall->findData(QVariant::fromValue<qint64>(task.wallId)));
    ApplyCapabilityRule(wall, cap);
    ui->oWallArea->SetWallInfo(wall, cap);
    // LEDs are dropped before the task is loaded, so the editor never shows them.
    task.leds.clear();
    ui->oWallArea->LoadScene(task);
    ui->oWallArea->SortByPos();
}

void AlarmConfigWallDlg::OnSelWall(int)
{
    // If a lookup below fails, the method returns before touching the canvas, which keeps the
    // previous wall; OK's consistency check catches the mismatch.
    const qint64 wallId = ui->cbxWall->currentData().toLongLong();
    CServiceManager* svc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    if (const int code = svc->VideoWallGetWall(wallId, wall)) {
        ShowError(code);
        return;
    }
    CPMRCapability cap;
    svc->VideoWallGetCap(wall, cap);
    CVideoWallScene scene;
    if (const int code = svc->VideoWallGetCurScene(wallId, static_cast<tagVideoWallType>(wall.wallType), scene)) {
        ShowError(code);
        return;
    }
    // The wall's current scene is the starting point: with overlapping windows an empty wall,
    // else its windows without channels, patrols or layouts.
    scene.leds.clear();
    if (cap.overlapSupported) {
        scene.wnds.clear();
    } else {
        for (CVideoWallSceneWndBean& w : scene.wnds) {
            w.layout = 0;
            w.subWnds.clear();
            w.patrolId = 0;
            w.patrolPaused = 0;
        }
        // The capability rule is needed only in this branch, since it applies only when
        // overlapping is not supported.
        ApplyCapabilityRule(wall, cap);
    }
    ui->oWallArea->SetWallInfo(wall, cap);
    ui->oWallArea->LoadScene(scene);
    // The control panel is bound again because the canvas now has a different wall.
    ui->oCtrlPanel->SetWallInfo(ui->oWallArea);
    ui->oCtrlPanel->HideSceneButtons();
    ui->oWallArea->SortByPos();
}

void AlarmConfigWallDlg::OnSelChanged()
{
    ui->oCtrlPanel->SetScene(ui->oWallArea->GetCurPane());
}

void AlarmConfigWallDlg::OnSelCamera(CHN_ID channel)
{
    // Only positive channel ids select a node; the matching channel is selected in the device
    // tree.
    if (channel > 0)
        ui->oDevicePanel->Model()->SelectItem(QVariant(qlonglong(channel)), TREE_NODE_CHANNEL);
}

// screen true plays the checked channels on the selected screen, false on the whole wall. Nothing
// happens unless channels are checked and a window is selected. The ticks are cleared only when
// the batch play succeeds.
void AlarmConfigWallDlg::PlayCheckedChannels(bool screen)
{
    QList<qint64> ids;
    if (!ui->oDevicePanel->GetCheckedChannels(ids, true))
        return;
    WallPane* pane = ui->oWallArea->GetCurPane();
    if (!pane) {
        PopInfo::Fail(tr("Please select a window."));
        return;
    }
    if (WallBatchPlay::Run(pane, ids, screen))
        ui->oDevicePanel->UncheckAll();
}

void AlarmConfigWallDlg::OnPlayToSelScreen()
{
    PlayCheckedChannels(true);
}

void AlarmConfigWallDlg::OnPlayToWall()
{
    PlayCheckedChannels(false);
}

void AlarmConfigWallDlg::OnSortByPos()
{
    ui->oWallArea->SortByPos();
}

void AlarmConfigWallDlg::OnSplitJoint()
{
    // The work is done on a copy, so cancelling the split dialog leaves the canvas untouched.
    CVideoWallScene copy = ui->oWallArea->GetCurScene();
    WallSplitDlg dlg(copy, 2, this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    const std::list<CVideoWallSceneWndBean> spliced = dlg.GetScene().wnds;
    copy.leds.clear();
    copy.wnds.clear();
    // The new windows get negative ids in order: three windows become -1, -2 and -3. Their layouts
    // and sub-windows are reset.
    int32_t id = -1;
    for (const CVideoWallSceneWndBean& w : spliced) {
        CVideoWallSceneWndBean wnd = w;
        wnd.layout = 0;
        wnd.subWnds.clear();
        wnd.windowId = id--;
        copy.wnds.push_back(wnd);
    }
    // Unlike a wall change, the windows are not sorted by position after a split.
    ui->oWallArea->LoadScene(copy);
    ui->oCtrlPanel->SetWallInfo(ui->oWallArea);
}

void AlarmConfigWallDlg::on_btnOK_clicked()
{
    if (ui->oNameEdit->text().isEmpty()) {
        PopInfo::Fail(tr("Please enter the task name."));
        return;
    }
    // The canvas's wall is stored: it must be the wall the box shows (a failed load or a
    // preselected wall that is gone leaves them apart).
    const qint64 comboWall = ui->cbxWall->currentIndex() < 0 ? -1 : ui->cbxWall->currentData().toLongLong();
    CVideoWallScene task = ui->oWallArea->GetCurScene();
    // comboWall is -1 when nothing is selected, so a value of 0 or less covers an empty box.
    // Example: if the box shows wall 7 but the canvas still holds wall 5 from a failed switch, the
    // save is refused.
    if (comboWall <= 0 || ui->oWallArea->GetWallInfo()->wallId != comboWall || task.wallId != comboWall) {
        PopInfo::Fail(tr("Please select a video wall."));
        return;
    }
    // When adding, m_taskId is -1 and goes into sceneId as it is.
    task.sceneId = m_taskId;
    task.name = ui->oNameEdit->text().toStdString();
    task.description = ui->oDescEdit->GetText().toStdString();
    // Windows are saved in ascending windowNumber order, whatever order the canvas holds them in.
    task.wnds.sort([](const CVideoWallSceneWndBean& a, const CVideoWallSceneWndBean& b) {
        return a.windowNumber < b.windowNumber;
    });
    CServiceManager* svc = CServiceManager::GetInstance();
    const int code = m_bAdd ? svc->AlarmAddTask(task) : svc->AlarmModifyTask(task);
    // On failure the dialog stays open with its edits, so the operator can retry.
    if (code != 0) {
        ShowError(code);
        return;
    }
    accept();
}

void AlarmConfigWallDlg::on_btnCancel_clicked()
{
    reject();
}
