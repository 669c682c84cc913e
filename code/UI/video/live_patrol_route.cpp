/*
 * Builds the patrol route dialog in code, loads the channel's presets and, in edit mode, an
 * existing route into a four-column table, and turns the table rows into track points for the PTZ
 * service. Each table row is a TableRowData whose widgets sit in the cells; m_rows, the table rows
 * and m_nRowCount are kept in the same order and count. Preview and OK both store the route
 * through CServiceManager, as an add or a modify depending on m_nEditMode. Ending a preview then
 * emits lDelCruiseId when adding, or writes m_loaded back when editing. LoadRoute expects
 * SetChannel, SetEditMode and SetRouteText to have run first.
 */
#include "live_patrol_route.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "video_play.h"
#include "video_preset_cmb_in_tab_wgt.h"
#include "video_table_row_data.h"
#include "widget_title.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Row cap shared by Add and CollectTrackList; the message shown by Add states the same 32.
constexpr int kMaxRows = 32;
// The same screen id goes to both VideoPlay and AvSetScreenWnd so the play window and the screen
// match; kScreenSlots sizes the handle array passed with it.
constexpr int kPreviewScreen = 8;
constexpr int kScreenSlots = 64;

// Text is translated in the LivePatrolRoute context, so callers mark their literals with
// QT_TRANSLATE_NOOP in that same context for extraction.
CustomIconBtn* iconButton(QWidget* parent, const char* name, const char* text)
{
    auto* b = new CustomIconBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QCoreApplication::translate("LivePatrolRoute", text));
    b->setIconSize(QSize(24, 24));
    b->setFixedHeight(30);
    return b;
}

} // namespace

// The closing connectSlotsByName call wires every on_<objectName>_clicked slot, so the object
// names given here must match those slot names at that moment.
void Ui_LivePatrolRoute::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("LivePatrolRoute"));
    dialog->resize(1057, 580);
    dialog->setWindowTitle(LivePatrolRoute::tr("Add Patrol"));
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    widgetTitle = new WidgetTitle(dialog);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    widgetTitle->setFixedHeight(30);
    outer->addWidget(widgetTitle);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    frame_left = new QFrame(dialog);
    frame_left->setObjectName(QStringLiteral("frame_left"));
    auto* left = new QVBoxLayout(frame_left);
    left->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    label = new QLabel(LivePatrolRoute::tr("Route Number"), frame_left);
    label->setObjectName(QStringLiteral("label"));
    oNumber = new CustomEdit(frame_left);
    oNumber->setObjectName(QStringLiteral("oNumber"));
    oNumber->setFixedWidth(160);
    label_2 = new QLabel(LivePatrolRoute::tr("Route Name"), frame_left);
    label_2->setObjectName(QStringLiteral("label_2"));
    oName = new CustomEdit(frame_left);
    oName->setObjectName(QStringLiteral("oName"));
    oName->setFixedWidth(160);
    row1->addWidget(label);
    row1->addWidget(oNumber);
    row1->addStretch(1);
    row1->addWidget(label_2);
    row1->addWidget(oName);
    left->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    btnAddRoute = iconButton(frame_left, "btnAddRoute", QT_TRANSLATE_NOOP("LivePatrolRoute", "Add"));
    btnDelRoute = iconButton(frame_left, "btnDelRoute", QT_TRANSLATE_NOOP("LivePatrolRoute", "Delete"));
    btnTop = iconButton(frame_left, "btnTop", QT_TRANSLATE_NOOP("LivePatrolRoute", "Top"));
    btnUp = iconButton(frame_left, "btnUp", QT_TRANSLATE_NOOP("LivePatrolRoute", "Up"));
    btnDown = iconButton(frame_left, "btnDown", QT_TRANSLATE_NOOP("LivePatrolRoute", "Down"));
    btnBottom = iconButton(frame_left, "btnBottom", QT_TRANSLATE_NOOP("LivePatrolRoute", "Bottom"));
    for (QPushButton* b : {btnAddRoute, btnDelRoute, btnTop, btnUp, btnDown, btnBottom})
        row2->addWidget(b);
    row2->addStretch(1);
    left->addLayout(row2);
    tableWidget = new QTableWidget(frame_left);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setFixedWidth(514);
    tableWidget->setMinimumHeight(326);
    // The constructor's four column widths add up to 55 + 200 + 122 + 115 = 492, so the last
    // column stretches over what remains of the 514-pixel table.
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(tableWidget, 1);
    body->addWidget(frame_left);

    line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    body->addWidget(line);

    frame_right = new QFrame(dialog);
    frame_right->setObjectName(QStringLiteral("frame_right"));
    frame_right->setMinimumSize(480, 320);
    auto* right = new QVBoxLayout(frame_right);
    right->setContentsMargins(0, 0, 0, 0);
    auto* row3 = new QHBoxLayout;
    btnNewPreset = iconButton(frame_right, "btnNewPreset", QT_TRANSLATE_NOOP("LivePatrolRoute", "New Preset"));
    row3->addWidget(btnNewPreset);
    row3->addStretch(1);
    right->addLayout(row3);
    splitter = new QSplitter(Qt::Vertical, frame_right);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setMinimumSize(480, 320);
    right->addWidget(splitter, 1);
    auto* row4 = new QHBoxLayout;
    label_tip = new QLabel(LivePatrolRoute::tr("Tip: When the mouse pointer has changed the shape, you may click or "
                                               "hold down the button to rotate the camera."),
                           frame_right);
    label_tip->setObjectName(QStringLiteral("label_tip"));
    // The tip wraps (see below): its width is fixed, its height grows from 30 to what the text needs.
    label_tip->setFixedWidth(480);
    label_tip->setMinimumHeight(30);
    row4->addWidget(label_tip);
    row4->addStretch(1);
    right->addLayout(row4);
    label_layout = new QLabel(frame_right);
    label_layout->setObjectName(QStringLiteral("label_layout"));
    // Hidden by the constructor and shown only while the dialog is maximized, see OnMaxDialog.
    label_layout->setFixedHeight(50);
    right->addWidget(label_layout);
    body->addWidget(frame_right, 1);
    outer->addLayout(body, 1);

    line_2 = new QFrame(dialog);
    line_2->setObjectName(QStringLiteral("line_2"));
    line_2->setFrameShape(QFrame::HLine);
    outer->addWidget(line_2);
    frame_2 = new QFrame(dialog);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    auto* bottom = new QHBoxLayout(frame_2);
    bottom->setContentsMargins(12, 8, 12, 8);
    bottom->addStretch(1);
    btnPreview = new QPushButton(LivePatrolRoute::tr("Preview"), frame_2);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnOk = new QPushButton(LivePatrolRoute::tr("OK"), frame_2);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(LivePatrolRoute::tr("Cancel"), frame_2);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(btnPreview);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    outer->addWidget(frame_2);
    QMetaObject::connectSlotsByName(dialog);
}

LivePatrolRoute::LivePatrolRoute(QWidget* parent) : QDialog(parent), ui(new Ui_LivePatrolRoute)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("DialogBK"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    ui->oName->SetRule(EDIT_RULE_NO_SPECIAL, 20, 1);
    // Preview and OK separately reject numbers outside 1..15 through NumberText.
    ui->oNumber->SetNumRange(15, 1);
    // A QIntValidator without a range only keeps the text an integer; it is parented to the
    // dialog, since setValidator does not take ownership.
    ui->oNumber->setValidator(new QIntValidator(this));

    QTableWidget* t = ui->tableWidget;
    t->setColumnCount(4);
    t->setHorizontalHeaderLabels({QStringLiteral("√"), LivePatrolRoute::tr("Go to Preset"),
                                  LivePatrolRoute::tr("Pause(s)"), LivePatrolRoute::tr("Operation")});
    const int widths[4] = {55, 200, 122, 115};
    for (int i = 0; i < 4; ++i)
        t->setColumnWidth(i, widths[i]);
    ui->btnAddRoute->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                              QString());
    ui->btnNewPreset->SetIcons(QStringLiteral(":/pic/button/add_normal.png"),
                               QStringLiteral(":/pic/button/add_active.png"), QString());
    ui->btnDelRoute->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                              QString());
    ui->btnTop->SetIcons(QStringLiteral(":/pic/button/top.png"), QString(), QString());
    ui->btnUp->SetIcons(QStringLiteral(":/pic/button/up.png"), QString(), QString());
    ui->btnDown->SetIcons(QStringLiteral(":/pic/button/down.png"), QString(), QString());
    ui->btnBottom->SetIcons(QStringLiteral(":/pic/button/bottom.png"), QString(), QString());

    // These renames run after connectSlotsByName in setupUi, so the on_btnOk_clicked style
    // connections made under the old names stay in place.
    ui->btnCancel->setObjectName(QStringLiteral("btnCruiseCancel"));
    ui->btnOk->setObjectName(QStringLiteral("btnCruiseOk"));
    ui->line->setObjectName(QStringLiteral("VerLine"));
    ui->line_2->setObjectName(QStringLiteral("HorLine"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackground8"));
    ui->btnPreview->setObjectName(QStringLiteral("btnCruisePreview"));

    ui->widgetTitle->SetTitle(LivePatrolRoute::tr("Add Patrol"));
    // Closing by the title bar runs Cancel, also while Cancel is disabled.
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, [this]() { emit ui->btnCancel->clicked(); });
    connect(ui->widgetTitle, &WidgetTitle::maxWdtSig, this, &LivePatrolRoute::OnMaxDialog);

    // Checked means idle: on_btnPreview_clicked clears the check when a preview starts and sets it
    // again when a stop succeeds.
    ui->btnPreview->setCheckable(true);
    ui->btnPreview->setChecked(true);
    ui->label_layout->hide();
    ui->label_tip->setWordWrap(true);
    ui->label_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // Pressing the header of column 0 toggles all row checks, see OnWidgetHeaderClicked.
    connect(t->horizontalHeader(), &QHeaderView::sectionPressed, this, &LivePatrolRoute::OnWidgetHeaderClicked);

    m_pPreview = new VideoPlay(true, 0, kPreviewScreen, this, 3);
    m_hPreview = m_pPreview->GetPlayWnd();
    // The call reads a whole screen of slots: the preview is slot 0.
    void* handles[kScreenSlots] = {};
    handles[0] = m_hPreview;
    CServiceManager::GetInstance()->AvSetScreenWnd(kPreviewScreen, handles);
    ui->splitter->addWidget(m_pPreview);
}

// The rows are owned here; deleting ui frees only the holder of pointers, because the widgets
// themselves are Qt children of the dialog.
LivePatrolRoute::~LivePatrolRoute()
{
    qDeleteAll(m_rows);
    delete ui;
}

void LivePatrolRoute::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

void LivePatrolRoute::ShowCode(int code)
{
    ShowFailure(TxtErrCode::GetInstance()->GetText(code));
}

// Empty or non-numeric text gives 0, which the 1..15 checks reject and which Cancel treats as no
// preview to stop.
int LivePatrolRoute::NumberText() const
{
    return ui->oNumber->text().toInt();
}

// ---- loading ------------------------------------------------------------------------------

void LivePatrolRoute::LoadRoute()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // When editing, the number identifies the route on the device, so it stays fixed.
    if (m_nEditMode)
        ui->oNumber->setEnabled(false);
    m_presets.clear();
    CDeviceBean dev;
    svc->DevGetElement(m_chn, dev);
    // Two device kinds get a different number range on the edit. The new validator is parented to
    // the dialog, so the earlier one stays alive until the dialog is destroyed.
    if (dev.deviceKind == 36865 || dev.deviceKind == 36871) {
        ui->oNumber->SetNumRange(4, 1);
        ui->oNumber->setValidator(new QIntValidator(this));
    }
    // On failure the method returns before m_bRouteLoaded is set, so a later edit-mode preview is
    // refused.
    int r = svc->PtzGetPresetList(m_chn, m_presets);
    if (r != 0) {
        ShowCode(r);
        return;
    }
    m_strLoadedName.clear();
    m_lLoadedNumber = -1;
    // Route text has the form number[name]. For example, "3[Gate]" splits at '[' into "3" and
    // "Gate]", and the name is cut at ']', giving number 3 and name "Gate". Text with ']' but no
    // '[' gives an empty name and the whole text as the number.
    if (!m_strRouteText.isEmpty() && (m_strRouteText.contains(QLatin1Char('[')) || m_strRouteText.contains(QLatin1Char(']')))) {
        const QStringList parts = m_strRouteText.split(QLatin1Char('['));
        const QString numberText = parts.value(0);
        const QString name = parts.value(1).split(QLatin1Char(']')).value(0);
        m_strLoadedName = name;
        m_lLoadedNumber = numberText.toInt();
        ui->oName->setText(name);
        ui->oNumber->setText(numberText);
    }
    // In add mode nothing more is read and the table starts empty.
    if (!m_nEditMode) {
        m_bRouteLoaded = true;
        return;
    }
    CCruiseBean route;
    // The route is looked up by the parsed number and name; without brackets in the text the
    // number stays -1.
    route.number = int(m_lLoadedNumber);
    route.name = m_strLoadedName.toStdString();
    r = svc->PtzGetCruise(m_chn, route);
    if (r != 0) {
        ShowCode(r);
        return;
    }
    FillTable(route);
    // The route as read is kept so that it can be written back after an edit-mode preview has
    // overwritten it on the device.
    m_loaded = route;
    m_bRouteLoaded = true;
}

void LivePatrolRoute::PlayPreview()
{
    m_pPreview->StopAndPlayLive(m_chn, 0);
}

TableRowData* LivePatrolRoute::NewRow()
{
    auto* data = new TableRowData;
    data->m_chn = m_chn;
    // Each row's combo is filled from m_presets as it stands when the row is created.
    data->FillPresetCombo(m_presets);
    return data;
}

void LivePatrolRoute::FillTable(const CCruiseBean& route)
{
    qDeleteAll(m_rows);
    m_rows.clear();
    ui->tableWidget->setRowCount(0);
    m_nRowCount = 0;
    for (const CTrackBean& p : route.points) {
        // Points whose preset is outside 1..255 are dropped, and m_nRowCount counts only the kept
        // rows.
        if (p.preset < 1 || p.preset > 255)
            continue;
        TableRowData* data = NewRow();
        for (int i = 0; i < data->m_pPreset->count(); ++i)
            if (data->m_pPreset->itemText(i).section(QLatin1Char('['), 0, 0).toInt() == p.preset) {
                data->m_pPreset->setCurrentIndex(i);
                break;
            }
        data->m_pDwell->setText(QString::number(p.dwell));
        m_rows.append(data);
        InsertRow(m_nRowCount, data);
        ++m_nRowCount;
    }
}

// Places the row's widgets in the four cells. The operation button sits inside m_pOperation, whose
// position OnBtnOpreation later maps back to a row.
void LivePatrolRoute::InsertRow(int row, TableRowData* data)
{
    QTableWidget* t = ui->tableWidget;
    t->scrollToTop();
    t->insertRow(row);
    t->setCellWidget(row, 0, data->m_pCheck);
    t->setCellWidget(row, 1, data->m_pPreset);
    t->setCellWidget(row, 2, data->m_pDwell);
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("btnOperator_pre"));
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(button);
    data->m_pOperation->setLayout(layout);
    t->setCellWidget(row, 3, data->m_pOperation);
    // Under the default per-item scroll mode the value is a row index, so this scrolls the new row
    // into view.
    t->verticalScrollBar()->setValue(row);
    connect(button, &QPushButton::clicked, this, &LivePatrolRoute::OnBtnOpreation);
}

// ---- row operations -----------------------------------------------------------------------

void LivePatrolRoute::on_btnAddRoute_clicked()
{
    // m_nRowCount mirrors m_rows.size(), so this caps the table at kMaxRows rows.
    if (m_nRowCount >= kMaxRows) {
        ShowFailure(LivePatrolRoute::tr("Up to 32 presets are allowed."));
        return;
    }
    TableRowData* data = NewRow();
    m_rows.append(data);
    InsertRow(m_nRowCount, data);
    ++m_nRowCount;
}

void LivePatrolRoute::on_btnDelRoute_clicked()
{
    bool any = false;
    for (TableRowData* d : m_rows)
        any = any || d->m_pCheck->isChecked();
    if (!any) {
        ShowFailure(LivePatrolRoute::tr("Please select at least one item."));
        return;
    }
    // Walking backwards means removing index i does not shift rows that have not been visited yet.
    // Removing the table row and the m_rows entry at the same index keeps the two aligned.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (!m_rows[i]->m_pCheck->isChecked())
            continue;
        ui->tableWidget->removeRow(i);
        delete m_rows.takeAt(i);
        --m_nRowCount;
    }
}

// Returns the index only when exactly one row is checked; with none or several it shows a message
// and returns -1. Every caller treats -1 as nothing to move.
int LivePatrolRoute::GetSelectedRow()
{
    int found = -1;
    int count = 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->m_pCheck->isChecked()) {
            found = i;
            ++count;
        }
    if (count == 1)
        return found;
    ShowFailure(LivePatrolRoute::tr("Please select one item."));
    return -1;
}

// Swaps the widget contents, not the row objects, so m_rows and the table cells stay where they
// are. The check state travels with the content, so the selection follows the moved values.
void LivePatrolRoute::SwapRows(int a, int b)
{
    TableRowData* x = m_rows[a];
    TableRowData* y = m_rows[b];
    const bool checked = x->m_pCheck->isChecked();
    x->m_pCheck->setChecked(y->m_pCheck->isChecked());
    y->m_pCheck->setChecked(checked);
    const int index = x->m_pPreset->currentIndex();
    x->m_pPreset->setCurrentIndex(y->m_pPreset->currentIndex());
    y->m_pPreset->setCurrentIndex(index);
    const QString dwell = x->m_pDwell->text();
    x->m_pDwell->setText(y->m_pDwell->text());
    y->m_pDwell->setText(dwell);
}

void LivePatrolRoute::on_btnUp_clicked()
{
    const int a = GetSelectedRow();
    if (a > 0)
        SwapRows(a, a - 1);
}

void LivePatrolRoute::on_btnDown_clicked()
{
    const int a = GetSelectedRow();
    // a <= m_nRowCount - 2 excludes the last row, which has nothing below it.
    if (a >= 0 && a <= m_nRowCount - 2)
        SwapRows(a, a + 1);
}

void LivePatrolRoute::on_btnTop_clicked()
{
    const int a = GetSelectedRow();
    // Each pass finds the checked row again and moves it up by one. With a = 3 there are 3 passes,
    // moving the row 3→2→1→0; with a = -1 the loop does not run.
    for (int i = 0; i < a; ++i) {
        int sel = -1;
        for (int k = 0; k < m_rows.size(); ++k)
            if (m_rows[k]->m_pCheck->isChecked())
                sel = k;
        if (sel > 0)
            SwapRows(sel, sel - 1);
    }
}

void LivePatrolRoute::on_btnBottom_clicked()
{
    const int a = GetSelectedRow();
    if (a < 0 || a > m_nRowCount - 2)
        return;
    // There are m_nRowCount - 1 - a passes, each moving the checked row down one. With 5 rows and
    // a = 1 that is 3 passes: 1→2→3→4.
    for (int i = 0; i < m_nRowCount - 1 - a; ++i) {
        int sel = -1;
        for (int k = 0; k < m_rows.size(); ++k)
            if (m_rows[k]->m_pCheck->isChecked())
                sel = k;
        if (sel >= 0 && sel < m_nRowCount - 1)
            SwapRows(sel, sel + 1);
    }
}

void LivePatrolRoute::OnWidgetHeaderClicked(int col)
{
    if (col != 0)
        return;
    // If every row is checked, all are cleared; otherwise all are checked. With no rows, all stays
    // true and nothing changes.
    bool all = true;
    for (TableRowData* d : m_rows)
        all = all && d->m_pCheck->isChecked();
    for (TableRowData* d : m_rows)
        d->m_pCheck->setChecked(!all);
}

void LivePatrolRoute::OnBtnOpreation()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !button->parentWidget())
        return;
    // The sender's parent is the row's m_pOperation cell widget, whose position inside the
    // viewport gives the row index.
    const QModelIndex index = ui->tableWidget->indexAt(button->parentWidget()->pos());
    if (!index.isValid() || index.row() >= m_rows.size())
        return;
    PresetCmbInTabWgt* combo = m_rows[index.row()]->m_pPreset;
    const bool selected = combo->currentIndex() >= 0;
    // Sends the preset id stored as the combo item's data, or 0 with false when the combo has no
    // current item.
    emit prePresetId(selected ? combo->currentData().toInt() : 0, selected);
}

void LivePatrolRoute::on_btnNewPreset_clicked()
{
    emit newPreset(this);
    // The list is reread after the signal is handled. Rows already in the table keep their old
    // combos; only rows created afterwards see new presets.
    m_presets.clear();
    CServiceManager::GetInstance()->PtzGetPresetList(m_chn, m_presets);
}

void LivePatrolRoute::OnMaxDialog()
{
    // Toggles between normal and maximized. The tip gets 480 or 840 pixels of width, and the
    // layout label is shown only when maximized.
    if (m_nMaximized) {
        ui->label_layout->hide();
        ui->label_tip->setFixedWidth(480);
        showNormal();
        m_nMaximized = 0;
    } else {
        ui->label_layout->show();
        ui->label_tip->setFixedWidth(840);
        showMaximized();
        m_nMaximized = 1;
    }
}

// ---- points, routes -----------------------------------------------------------------------

bool LivePatrolRoute::CollectTrackList()
{
    m_tracks.clear();
    // The position is the row index, so the table order becomes the patrol order; at most kMaxRows
    // points are taken.
    for (int i = 0; i < m_rows.size() && i < kMaxRows; ++i) {
        TableRowData* d = m_rows[i];
        if (d->m_pPreset->currentText().isEmpty()) {
            ShowFailure(LivePatrolRoute::tr("The preset cannot be empty."));
            return false;
        }
        CTrackBean t;
        t.position = i;
        // A dwell that is not a number becomes 0.
        t.dwell = d->m_pDwell->text().toInt();
        t.preset = d->m_pPreset->currentData().toInt();
        t.reserved = 0;
        m_tracks.push_back(t);
    }
    return true;
}

bool LivePatrolRoute::RefreshCruiseList()
{
    std::list<CCruiseBean> routes;
    const int r = CServiceManager::GetInstance()->PtzGetCruiseList(m_chn, routes);
    if (r != 0) {
        ShowCode(r);
        return false;
    }
    m_cruises = routes;
    return true;
}

bool LivePatrolRoute::CruiseBusy()
{
    CCruiseStatus status;
    status.recording = status.running = status.number = 0;
    const int r = CServiceManager::GetInstance()->GetCruiseStatus(m_chn, status);
    // A failed status query also counts as busy, so Preview and OK both stop after showing the
    // error.
    if (r != 0) {
        ShowCode(r);
        return true;
    }
    if (status.recording || status.running) {
        ShowFailure(LivePatrolRoute::tr(
            "Cannot preview or save settings during a patrol or when a patrol route is being recorded."));
        return true;
    }
    return false;
}

void LivePatrolRoute::SetEditLocked(bool locked)
{
    // Preview is not in this list, so a running preview can still be stopped. Cancel is disabled,
    // but closing from the title bar still emits its clicked signal.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->btnAddRoute, ui->btnDelRoute, ui->btnTop, ui->btnUp, ui->btnDown,
                                                      ui->btnBottom, ui->btnCancel, ui->btnOk, ui->oName, ui->oNumber,
                                                      ui->tableWidget, ui->btnNewPreset})
        w->setEnabled(!locked);
}

void LivePatrolRoute::CloseAfterMissingRoute()
{
    // Emits the same signals as a successful OK, except sendCruiseInfo, and closes the dialog.
    emit getPatrolList();
    accept();
    emit closeDlg();
}

// Writes the route as loaded back after an edit-mode preview; false when that failed.
bool LivePatrolRoute::WriteBackLoaded()
{
    // SetEditLocked(false) has just re-enabled the number edit; in edit mode it must stay fixed.
    ui->oNumber->setEnabled(false);
    CCruiseBean route = m_loaded;
    const int r = CServiceManager::GetInstance()->PtzModifyCruise(m_chn, route);
    if (r == 0)
        return true;
    ShowCode(r);
    // Result code 5040 closes the dialog through CloseAfterMissingRoute, both here and in the
    // other add, modify and Cancel paths.
    if (r == 5040)
        CloseAfterMissingRoute();
    return false;
}

// ---- preview ------------------------------------------------------------------------------

void LivePatrolRoute::on_btnPreview_clicked()
{
    // With m_nPreviewing at 0 the click starts a preview; otherwise it stops the running one. The
    // loaded-route and busy checks apply only to starting.
    if (!m_nPreviewing) {
        // An edited route that failed to load would be written back empty when the preview ends.
        if (m_nEditMode && !m_bRouteLoaded) {
            ShowCode(5040);
            ui->btnPreview->setChecked(true);
            return;
        }
        if (CruiseBusy()) {
            ui->btnPreview->setChecked(true);
            return;
        }
    }
    // The number, the cruise list refresh and the row count are checked on both the start and the
    // stop path.
    const int n = NumberText();
    if (n < 1 || n > 15) {
        ShowFailure(LivePatrolRoute::tr("Please enter the route number."));
        return;
    }
    if (!RefreshCruiseList())
        return;
    const bool taken = std::any_of(m_cruises.begin(), m_cruises.end(), [n](const CCruiseBean& c) { return c.number == n; });
    // The duplicate check applies only when starting in add mode. During a preview, and in edit
    // mode, that number is the route's own.
    if (taken && !m_nPreviewing && !m_nEditMode) {
        ShowFailure(LivePatrolRoute::tr("The route number already exists. Please try another one."));
        return;
    }
    if (m_nRowCount < 2) {
        ShowFailure(LivePatrolRoute::tr("A patrol route must include at least two presets."));
        m_nPreviewing = 0;
        return;
    }
    // Stopping: on success the button is checked again; on failure it stays unchecked.
    if (m_nPreviewing) {
        m_nPreviewing = 0;
        if (OnStopPreview())
            ui->btnPreview->setChecked(true);
        return;
    }
    // The flag is set before the route is stored and is cleared again if collecting or storing
    // fails.
    m_nPreviewing = 1;
    if (CollectTrackList() && OnPreview(m_tracks)) {
        ui->btnPreview->setChecked(false);
        return;
    }
    m_nPreviewing = 0;
}

N_BOOL LivePatrolRoute::OnPreview(std::list<CTrackBean> oTrackList)
{
    // The number edit is locked during the preview, so the stop path later reads the same number.
    m_nPreviewNumber = NumberText();
    CCruiseBean route;
    route.number = m_nPreviewNumber;
    route.name = ui->oName->text().toStdString();
    route.points = oTrackList;
    CServiceManager* svc = CServiceManager::GetInstance();
    // In edit mode this overwrites the stored route with the preview content; OnStopPreview writes
    // m_loaded back afterwards.
    const int r = m_nEditMode ? svc->PtzModifyCruise(m_chn, route) : svc->PtzAddCruise(m_chn, route);
    if (r == 0) {
        emit lStartCruiseId(m_nPreviewNumber);
        SetEditLocked(true);
        ui->btnPreview->setText(LivePatrolRoute::tr("Stop Preview"));
        return true;
    }
    ShowCode(r);
    if (m_nEditMode && r == 5040)
        CloseAfterMissingRoute();
    return false;
}

N_BOOL LivePatrolRoute::OnStopPreview()
{
    m_nPreviewNumber = NumberText();
    // The second argument is true when adding. The caller clears m_nPreviewing, and this method
    // leaves the button's check state to the caller.
    emit lStopCruiseId(m_nPreviewNumber, m_nEditMode == 0);
    SetEditLocked(false);
    if (m_nEditMode) {
        if (!WriteBackLoaded())
            return false;
    } else {
        emit lDelCruiseId(m_nPreviewNumber);
    }
    ui->btnPreview->setText(LivePatrolRoute::tr("Preview"));
    return true;
}

// Stop requested from outside, for the route with the given id. It does nothing when no preview
// runs, emits no lStopCruiseId and leaves the button's check state unchanged.
void LivePatrolRoute::OnStopPreview(int lPreviewId)
{
    if (!m_nPreviewing)
        return;
    m_nPreviewing = 0;
    SetEditLocked(false);
    if (m_nEditMode) {
        if (!WriteBackLoaded())
            return;
    } else {
        emit lDelCruiseId(lPreviewId);
    }
    ui->btnPreview->setText(LivePatrolRoute::tr("Preview"));
}

// ---- OK, Cancel, keys ---------------------------------------------------------------------

void LivePatrolRoute::on_btnOk_clicked()
{
    // The checks run in this order: busy status, number range, refreshed route list, duplicate
    // number when adding, empty name, duplicate name, at least two rows, then the track list.
    if (CruiseBusy())
        return;
    const int n = NumberText();
    const QString name = ui->oName->text();
    if (n < 1 || n > 15) {
        ShowFailure(LivePatrolRoute::tr("Please enter the route number."));
        return;
    }
    if (!RefreshCruiseList())
        return;
    QMap<int, QString> names;
    for (const CCruiseBean& c : m_cruises)
        names[c.number] = QString::fromStdString(c.name);
    if (!m_nEditMode && names.contains(n)) {
        ShowFailure(LivePatrolRoute::tr("The route number already exists. Please try another one."));
        return;
    }
    if (name.isEmpty()) {
        ShowFailure(LivePatrolRoute::tr("Please enter the route name."));
        return;
    }
    // The name passes if it is unchanged for the loaded route, or equals the name already stored
    // under number n. For example, editing route 2 "Gate" and keeping "Gate" passes, while
    // renaming it to "Yard", which route 5 holds, fails the search over all names.
    const bool passes = (n == m_lLoadedNumber) ? name == m_strLoadedName : name == names.value(n);
    if (!passes && std::find(names.cbegin(), names.cend(), name) != names.cend()) {
        ShowFailure(LivePatrolRoute::tr("The route name already exists. Please try another one."));
        return;
    }
    if (m_nRowCount < 2) {
        ShowFailure(LivePatrolRoute::tr("A patrol route must include at least two presets."));
        return;
    }
    if (!CollectTrackList())
        return;
    CCruiseBean route;
    route.number = n;
    route.name = name.toStdString();
    route.points = m_tracks;
    CServiceManager* svc = CServiceManager::GetInstance();
    // On success the dialog accepts and emits closeDlg. On failure it stays open, except that code
    // 5040 in edit mode closes it.
    const int r = m_nEditMode ? svc->PtzModifyCruise(m_chn, route) : svc->PtzAddCruise(m_chn, route);
    if (r == 0) {
        emit getPatrolList();
        emit sendCruiseInfo(n);
        accept();
        emit closeDlg();
        return;
    }
    ShowCode(r);
    if (m_nEditMode && r == 5040)
        CloseAfterMissingRoute();
}

void LivePatrolRoute::on_btnCancel_clicked()
{
    m_nPreviewNumber = NumberText();
    // Stops a running preview first, the same way as OnStopPreview. A write-back error other than
    // 5040 is shown, and the dialog still closes.
    if (m_nPreviewNumber != 0 && m_nPreviewing) {
        m_nPreviewing = 0;
        emit lStopCruiseId(m_nPreviewNumber, m_nEditMode == 0);
        SetEditLocked(false);
        if (m_nEditMode) {
            ui->oNumber->setEnabled(false);
            CCruiseBean route = m_loaded;
            const int r = CServiceManager::GetInstance()->PtzModifyCruise(m_chn, route);
            if (r != 0) {
                ShowCode(r);
                if (r == 5040) {
                    CloseAfterMissingRoute();
                    return;
                }
            }
        } else {
            emit lDelCruiseId(m_nPreviewNumber);
        }
        ui->btnPreview->setText(LivePatrolRoute::tr("Preview"));
    }
    // Cancel only emits closeDlg and leaves closing the dialog to its receiver.
    emit closeDlg();
}

void LivePatrolRoute::keyPressEvent(QKeyEvent* event)
{
    // QDialog::keyPressEvent is not called, so Esc does not reject and Enter does not trigger a
    // default button.
    event->ignore();
}
