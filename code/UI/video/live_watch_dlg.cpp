/*
 * Builds and runs the Auto Guard dialog for one channel. It reads the channel's guard setting,
 * lets the user pick preset or patrol mode and a number, and writes the setting back on OK. The
 * mode combo holds 0 or 1 as item data. Picking a mode refills cmbPreset from the service with
 * "number[name]" items whose data is the number. The globals g_nWatchMode and g_nWatchIndex keep
 * the chosen mode and list index between these calls, and the caller constructs the dialog before
 * calling LoadGuardInfo.
 */
#include "live_watch_dlg.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "video_watch_cmb.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lays out the form in code. connectSlotsByName at the end links on_btnOk_clicked and
// on_btnCancel_clicked through the object names set here.
void Ui_LiveWatchDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("LiveWatchDlg"));
    dialog->resize(512, 289);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(30, 46, 30, 20);
    auto* form = new QFormLayout;
    form->setVerticalSpacing(12);
    labWatch = new QLabel(tr("Auto Guard"), dialog);
    labWatch->setObjectName(QStringLiteral("labWatch"));
    radButOn = new QRadioButton(tr("Enable"), dialog);
    radButOn->setObjectName(QStringLiteral("radButOn"));
    radButOff = new QRadioButton(tr("Disable"), dialog);
    radButOff->setObjectName(QStringLiteral("radButOff"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(radButOn);
    radios->addWidget(radButOff);
    radios->addStretch(1);
    form->addRow(labWatch, radios);
    labMode = new QLabel(tr("Mode"), dialog);
    labMode->setObjectName(QStringLiteral("labMode"));
    cmbMode = new QComboBox(dialog);
    cmbMode->setObjectName(QStringLiteral("cmbMode"));
    form->addRow(labMode, cmbMode);
    labPreset = new QLabel(tr("Preset"), dialog);
    labPreset->setObjectName(QStringLiteral("labPreset"));
    cmbPreset = new WatchCmb(dialog);
    cmbPreset->setObjectName(QStringLiteral("cmbPreset"));
    form->addRow(labPreset, cmbPreset);
    labTime = new QLabel(tr("Idle State(s)"), dialog);
    labTime->setObjectName(QStringLiteral("labTime"));
    oTime = new CustomEdit(dialog);
    oTime->setObjectName(QStringLiteral("oTime"));
    label = new QLabel(QStringLiteral("[10-3600]"), dialog);
    label->setObjectName(QStringLiteral("label"));
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(oTime, 1);
    timeRow->addWidget(label);
    form->addRow(labTime, timeRow);
    outer->addLayout(form);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(tr("OK"), dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    QMetaObject::connectSlotsByName(dialog);
}

LiveWatchDlg::LiveWatchDlg(CHN_ID chn, QWidget* parent) : DialogEx(parent), ui(new Ui_LiveWatchDlg)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Renaming after setupUi keeps the slot links, because connectSlotsByName made them while the
    // names were still btnOk and btnCancel.
    ui->btnCancel->setObjectName(QStringLiteral("btnWatchCancel"));
    ui->btnOk->setObjectName(QStringLiteral("btnWatchOk"));
    setWindowTitle(tr("Auto Guard"));
    SetTitle(windowTitle());

    // The exclusive group lets only one of Enable and Disable be checked; Disable is the start
    // state until a setting is loaded.
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    m_pGroup->addButton(ui->radButOff);
    m_pGroup->addButton(ui->radButOn);
    ui->radButOff->setChecked(true);

    ui->cmbMode->setView(new QListView(ui->cmbMode));
    ui->cmbMode->addItem(tr("Preset"), 0);
    ui->cmbMode->addItem(tr("Patrol"), 1);
    ui->cmbMode->setEditable(false);
    // No mode is selected until LoadGuardInfo or the user picks one.
    ui->cmbMode->setCurrentIndex(-1);

    m_chn = chn;
    // Keeps the idle time within the same bounds shown by the [10-3600] label.
    ui->oTime->SetNumRange(3600, 10);

    // activated fires only on a user choice, so the setCurrentIndex calls in LoadGuardInfo do not
    // reach OnGetModeStatus. cmbPreset asks for its list through showPresetList or showCruiseList.
    connect(ui->cmbMode, QOverload<int>::of(&QComboBox::activated), this, &LiveWatchDlg::OnGetModeStatus);
    connect(ui->cmbPreset, &WatchCmb::showPresetList, this, &LiveWatchDlg::OnGetPresetList);
    connect(ui->cmbPreset, &WatchCmb::showCruiseList, this, &LiveWatchDlg::OnGetCruiseList);
}

LiveWatchDlg::~LiveWatchDlg()
{
    delete ui;
}

void LiveWatchDlg::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

// Selects the item whose data equals number. If no item has it, findData gives -1 and the
// selection is cleared. The index is kept in both m_nIndex and g_nWatchIndex.
void LiveWatchDlg::SelectNumber(int number)
{
    m_nIndex = ui->cmbPreset->findData(number);
    ui->cmbPreset->setCurrentIndex(m_nIndex);
    g_nWatchIndex = m_nIndex;
}

// A failed read shows the error text and leaves the dialog with an empty list. Modes 1 and 2 both
// show as Patrol, and a number of 0 selects the list's first entry instead.
void LiveWatchDlg::LoadGuardInfo()
{
    ui->cmbPreset->clear();
    CWatchBean guard;
    const int r = CServiceManager::GetInstance()->PtzGetGuard(m_chn, guard);
    if (r != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    (guard.enabled ? ui->radButOn : ui->radButOff)->setChecked(true);
    // An idle time of 0 shows as 10, the low end of the accepted range.
    ui->oTime->setText(QString::number(guard.idleTime == 0 ? 10 : guard.idleTime));
    if (guard.mode == 1 || guard.mode == 2) {
        OnGetCruiseList();
        // The mode index is set before OnGetModeStatus runs, because that slot reads the mode from
        // the combo's current data.
        ui->cmbMode->setCurrentIndex(1);
        if (guard.number == 0) {
            OnGetModeStatus(1);
            return;
        }
        g_nWatchMode = 1;
        ui->labPreset->setText(tr("Patrol"));
        SelectNumber(guard.number);
    } else if (guard.mode == 0) {
        OnGetPresetList();
        ui->cmbMode->setCurrentIndex(0);
        if (guard.number == 0) {
            OnGetModeStatus(0);
            return;
        }
        g_nWatchMode = 0;
        ui->labPreset->setText(tr("Preset"));
        SelectNumber(guard.number);
    }
}

// Reads the mode from the combo and refills the list for that mode. It then selects the list's
// first entry by number, or nothing when the list is empty.
void LiveWatchDlg::OnGetModeStatus(int)
{
    g_nWatchMode = ui->cmbMode->currentData().toInt();
    if (g_nWatchMode == 1) {
        ui->labPreset->setText(tr("Patrol"));
        OnGetCruiseList();
        if (m_cruises.empty()) {
            ui->cmbPreset->setCurrentIndex(-1);
            return;
        }
        SelectNumber(m_cruises.front().number);
    } else {
        ui->labPreset->setText(tr("Preset"));
        OnGetPresetList();
        if (m_presets.empty()) {
            ui->cmbPreset->setCurrentIndex(-1);
            return;
        }
        SelectNumber(int(m_presets.front().number));
    }
}

// A failed query still shows the error, then lists whatever came back. The earlier index in
// g_nWatchIndex is kept only if the new list is long enough: index 3 with two presets gives no
// selection.
void LiveWatchDlg::OnGetPresetList()
{
    ui->cmbPreset->clear();
    m_presets.clear();
    const int r = CServiceManager::GetInstance()->PtzGetPresetList(m_chn, m_presets);
    if (r != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    for (const CResourceBean& p : m_presets)
        ui->cmbPreset->addItem(QString::number(p.number) + QLatin1Char('[') + QString::fromStdString(p.name)
                                   + QLatin1Char(']'),
                               int(p.number));
    ui->cmbPreset->setCurrentIndex(g_nWatchIndex < ui->cmbPreset->count() ? g_nWatchIndex : -1);
}

void LiveWatchDlg::OnGetCruiseList()
{
    ui->cmbPreset->clear();
    m_cruises.clear();
    const int r = CServiceManager::GetInstance()->PtzGetCruiseList(m_chn, m_cruises);
    if (r != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    for (const CCruiseBean& c : m_cruises) {
        // Patrol number 16 is listed as Recorded Patrol instead of by its stored name; on OK it is
        // saved with mode 2.
        const QString name = c.number == 16 ? tr("Recorded Patrol") : QString::fromStdString(c.name);
        ui->cmbPreset->addItem(QString::number(c.number) + QLatin1Char('[') + name + QLatin1Char(']'), c.number);
    }
    ui->cmbPreset->setCurrentIndex(g_nWatchIndex < ui->cmbPreset->count() ? g_nWatchIndex : -1);
}

// Builds the guard setting from the form. With no mode chosen, the mode counts as 0, and OK needs
// a list selection in either mode. The stored mode follows the choice: a preset gives 0, patrol 16
// gives 2, and any other patrol gives 1, so patrol number 3 is saved as mode 1 with number 3.
void LiveWatchDlg::on_btnOk_clicked()
{
    CWatchBean guard;
    guard.enabled = ui->radButOn->isChecked() ? 1 : 0;
    g_nWatchMode = ui->cmbMode->currentIndex() < 0 ? 0 : ui->cmbMode->currentData().toInt();
    const int index = ui->cmbPreset->currentIndex();
    if (index < 0 && g_nWatchMode == 0) {
        ShowFailure(tr("Please set preset(s) first."));
        return;
    }
    if (index < 0 && g_nWatchMode == 1) {
        ShowFailure(tr("Please set preset patrol or recorded patrol first."));
        return;
    }
    ui->oTime->OnEditEnd();
    if (ui->oTime->text().isEmpty()) {
        ShowFailure(tr("Please enter the idle state time."));
        return;
    }
    m_nNumber = ui->cmbPreset->itemData(index).toInt();
    if (g_nWatchMode == 0) {
        guard.mode = 0;
        guard.number = m_nNumber;
    } else if (m_nNumber == 16) {
        guard.mode = 2;
        guard.number = 16;
    } else {
        guard.mode = 1;
        guard.number = m_nNumber;
    }
    guard.idleTime = ui->oTime->text().toInt();
    // The dialog closes only when the service accepts the setting; otherwise it stays open and
    // shows the error text.
    const int r = CServiceManager::GetInstance()->PtzSetGuard(m_chn, guard);
    if (r == 0)
        accept();
    else
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
}

void LiveWatchDlg::on_btnCancel_clicked()
{
    close();
}
