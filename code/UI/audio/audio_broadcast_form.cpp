/*
 * Drives the audio broadcast page: a channel tree on the left picks audio channels, and a table on
 * the right lists them with number, name, type, status, an audio switch and a delete button, above
 * a play control that starts and stops the broadcast and sets mic and speaker. Tree changes
 * rebuild the list, or while broadcasting send the new set to the service; deletes uncheck
 * channels in the tree and go through the same path. Service events are forwarded by queued
 * signals: broadcast-change events trigger a throttled status refresh, and events with B equal to
 * 1 remove channel A. SetVoiceStatus stores a new voice state and rebuilds the table from it.
 */
#include "audio_broadcast_form.h"
#include "audio_broadcast_panel.h"
#include "audio_intercom_playctrl.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kAudioNodes = 3072;
constexpr int kEventBroadcastChanged = 39;
// Mic volume changes are sent at most once per this many milliseconds; see OnSetMicVolTimer.
constexpr int kMicVolumeMs = 200;
// Broadcast-change events arriving while a refresh is pending collapse into one status request
// after this delay.
constexpr int kRefreshMs = 500;

enum Column
{
    ColCheck = 0,
    ColNumber = 1,
    ColName = 2,
    ColType = 3,
    ColStatus = 4,
    ColAudio = 5,
    ColDelete = 6
};

void logLine(int level, int line, const QString& text)
{
    // Logs with the process id, the calling thread id, the level and the caller's source line.
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/broadcast_form", line, text);
}

void showFailure(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

bool readAudioChannel(CHN_ID id, CChannelBean& c)
{
    // The bean is reset and marked as audio before the lookup; on failure it keeps these defaults,
    // which InsertRow still reads for the type column.
    c = CChannelBean();
    c.channelType = CHANNEL_TYPE_AUDIO;
    return CServiceManager::GetInstance()->GetChnInfo(id, c) == 0;
}

QVBoxLayout* vbox(QWidget* w, int margin = 0)
{
    auto* l = new QVBoxLayout(w);
    l->setSpacing(0);
    l->setContentsMargins(margin, margin, margin, margin);
    return l;
}

} // namespace

BroadcastForm::BroadcastForm(QWidget* parent) : QWidget(parent), ui(new BroadcastFormUi)
{
    setObjectName(QStringLiteral("BroadcastForm"));
    resize(661, 419);
    ui->verticalLayout = vbox(this);
    ui->splitter = new QSplitter(Qt::Horizontal, this);
    // Neither side can be dragged down to zero width.
    ui->splitter->setChildrenCollapsible(false);
    ui->verticalLayout->addWidget(ui->splitter);

    ui->oLeftPanel = new QWidget(ui->splitter);
    ui->verticalLayout_2 = vbox(ui->oLeftPanel);
    ui->oLeftframe = new QFrame(ui->oLeftPanel);
    ui->oLeftframe->setFrameShape(QFrame::NoFrame);
    ui->oLeftframe->setFrameShadow(QFrame::Plain);
    ui->verticalLayout_2->addWidget(ui->oLeftframe);
    ui->verticalLayout_4 = vbox(ui->oLeftframe);
    ui->btnGroup = new QPushButton(tr("Audio Channel"), ui->oLeftframe);
    ui->btnGroup->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    ui->verticalLayout_4->addWidget(ui->btnGroup);
    ui->liveGroupPanel = new QFrame(ui->oLeftframe);
    ui->liveGroupPanel->setFrameShape(QFrame::NoFrame);
    ui->liveGroupPanel->setFrameShadow(QFrame::Raised);
    ui->verticalLayout_4->addWidget(ui->liveGroupPanel);
    ui->horizontalLayout = new QHBoxLayout(ui->liveGroupPanel);
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->oGroup = new BroadcastPanel(ui->liveGroupPanel);
    ui->oGroup->setObjectName(QStringLiteral("oGroup"));
    ui->horizontalLayout->addWidget(ui->oGroup);

    ui->oRightPanel_2 = new QWidget(ui->splitter);
    ui->oRightPanel = vbox(ui->oRightPanel_2, 1);
    ui->btnList = new QPushButton(tr("Broadcast List"), ui->oRightPanel_2);
    ui->oRightPanel->addWidget(ui->btnList);
    ui->horizontalLayout_2 = new QHBoxLayout;
    ui->horizontalLayout_2->setContentsMargins(10, 10, 0, 10);
    ui->btnDel = new CustomIconBtn(ui->oRightPanel_2);
    ui->btnDel->setText(tr("Delete"));
    ui->btnDel->setIconSize(QSize(24, 24));
    ui->horizontalLayout_2->addWidget(ui->btnDel);
    ui->horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->oRightPanel->addLayout(ui->horizontalLayout_2);
    ui->tableWidget = new QTableWidget(ui->oRightPanel_2);
    ui->oRightPanel->addWidget(ui->tableWidget);
    ui->oPlayCtrl = new IntercomPlayCtrl(ui->oRightPanel_2);
    ui->oPlayCtrl->setObjectName(QStringLiteral("oPlayCtrl"));
    ui->oRightPanel->addWidget(ui->oPlayCtrl);
    // Only the right side grows when the page widens.
    ui->splitter->setStretchFactor(1, 1);
    connect(ui->btnDel, &QPushButton::clicked, this, &BroadcastForm::on_btnDel_clicked);

    ui->btnGroup->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnList->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oLeftframe->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oRightPanel_2->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->liveGroupPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    // The play control is put in broadcast mode rather than intercom mode.
    ui->oPlayCtrl->m_bIntercomMode = false;

    QTableWidget* t = ui->tableWidget;
    t->setColumnCount(7);
    t->setHorizontalHeaderLabels({QStringLiteral("√"), tr("No."), tr("Name"), tr("Type"), tr("Status"), tr("Audio"),
                                  tr("Delete")});
    // Only the first six columns get a fixed width; the Delete column stretches to fill the rest.
    const int widths[] = {25, 50, 220, 95, 200, 150};
    for (int c = 0; c < 6; ++c)
        t->setColumnWidth(c, widths[c]);
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->verticalHeader()->setDefaultSectionSize(36);
    t->verticalHeader()->hide();
    t->setMouseTracking(true);
    // Cells are read-only and a click selects one whole row; ticking is done through the check box
    // widgets.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);

    connect(ui->oGroup, &BroadcastPanel::sel_changed, this, &BroadcastForm::OnSelChanged);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mute, this, &BroadcastForm::OnSetMute);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_silent, this, &BroadcastForm::OnSetSilent);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mic_vol, this, &BroadcastForm::OnSetMicVolTimer);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_speaker_vol, this, &BroadcastForm::OnSetSpeakerVol);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::ctrl_broadcast, this, &BroadcastForm::OnCtrlBroadcast);
    // Clicks on any header section reach checkAll, which acts only on the tick column.
    connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this, &BroadcastForm::checkAll);
    // Queued so work triggered from Update runs later in the form's event loop, not inside the
    // service callback.
    connect(this, &BroadcastForm::report_event, this, &BroadcastForm::OnReportEvent, Qt::QueuedConnection);
    connect(this, &BroadcastForm::update_broadcast, this, &BroadcastForm::OnUpDateBroadCast, Qt::QueuedConnection);
    // Shows whatever m_oVoice holds before any event has arrived.
    RefreshStatus();

    m_lstGroups = {EVENT_GROUP_BROADCAST, EVENT_GROUP_DEVICE};
    CServiceManager::GetInstance()->AttachServiceEvent(this, m_lstGroups);
    // Mic volume sends are allowed only from here on; see OnSetMicVolTimer.
    m_nMicVolReady = 1;
}

BroadcastForm::~BroadcastForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, m_lstGroups);
    delete ui;
}

bool BroadcastForm::BroadcastRunning() const
{
    // On with an empty channel list counts as not running.
    return m_oVoice.broadcastOn != 0 && !m_oVoice.broadcastChannels.empty();
}

void BroadcastForm::Update(CEventBean* event)
{
    if (!event)
        return;
    if (event->type == kEventBroadcastChanged)
        emit report_event();
    // Both checks run on every event, so one event can raise both signals; removal is skipped
    // while m_bBroadcastRunning, set in SetVoiceStatus, is true.
    if (event->B == 1 && !m_bBroadcastRunning.load())
        emit update_broadcast(static_cast<CHN_ID>(event->A));
}

// ---- the list ------------------------------------------------------------------------------

void BroadcastForm::OnSelChanged()
{
    ScheduleModifyList();
}

void BroadcastForm::ScheduleModifyList()
{
    // A zero-delay timer defers the rebuild until control returns to the event loop, so the tree's
    // checks are read after its change is done; each selection change posts its own call.
    QTimer::singleShot(0, this, &BroadcastForm::OnModifyList);
}

void BroadcastForm::OnModifyList()
{
    QList<qint64> checked;
    ui->oGroup->GetCheckedChannels(checked, false);
    QList<qint64> channels;
    bool trimmed = false;
    // Over the limit, the current list is kept and newly checked channels are added in tree order
    // until it is full. If kMaxChannels were 3, list [1,2] with checked [1,2,4,5,6] would give
    // [1,2,4] with trimmed set.
    if (checked.size() > kMaxChannels) {
        channels = m_lstBroadcast;
        for (qint64 id : checked) {
            if (channels.contains(id))
                continue;
            if (channels.size() >= kMaxChannels) {
                trimmed = true;
                break;
            }
            channels.append(id);
        }
        if (trimmed)
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Up to %1 channels are allowed.").arg(kMaxChannels)));
    } else {
        channels = checked;
    }
    m_lstBroadcast = channels;
    // While running, the new set goes only to the service; the table is not touched here.
    if (BroadcastRunning()) {
        std::list<long long> ids(channels.begin(), channels.end());
        const int r = CServiceManager::GetInstance()->AvModifyBroadcast(ids);
        if (r != 0)
            showFailure(r);
        return;
    }
    // When stopped, the table is rebuilt from scratch with every row in the no-error state.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    for (qint64 id : channels)
        InsertRow(CBatchTaskResult(id, 0));
    // Tree checks are cut back to the trimmed list so the tree matches the table.
    if (trimmed)
        ui->oGroup->SetCheckedChannels(channels, kAudioNodes, true);
}

void BroadcastForm::InsertRow(CBatchTaskResult oBroadcastChn)
{
    QTableWidget* t = ui->tableWidget;
    int row = -1;
    // The row is found by the channel id kept on the No. cell, so calling again for a listed
    // channel updates its row instead of adding one.
    for (int r = 0; r < t->rowCount() && row < 0; ++r) {
        QTableWidgetItem* item = t->item(r, ColNumber);
        if (item && item->data(Qt::UserRole).toLongLong() == oBroadcastChn.id)
            row = r;
    }
    if (row < 0) {
        row = t->rowCount();
        t->insertRow(row);
        CChannelBean c;
        const bool known = readAudioChannel(oBroadcastChn.id, c);
        t->setCellWidget(row, ColCheck, new QCheckBox(t));
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        // The channel id in this cell's UserRole is what deletes and the audio switch read back to
        // find the row's channel.
        number->setData(Qt::UserRole, QVariant::fromValue<qint64>(oBroadcastChn.id));
        t->setItem(row, ColNumber, number);
        auto* name = new QTableWidgetItem(known ? QString::fromStdString(c.name) : QString());
        name->setData(Qt::UserRole, QVariant::fromValue<qint64>(c.channelId));
        t->setItem(row, ColName, name);
        t->setItem(row, ColType, new QTableWidgetItem(c.audio.cameraFlag != 0 ? tr("IPC") : tr("NVR")));
        auto* status = new QTableWidgetItem;
        status->setData(Qt::UserRole, QVariant::fromValue<qint64>(row));
        t->setItem(row, ColStatus, status);
        auto* combo = new QComboBox(t);
        combo->setEditable(false);
        combo->setView(new QListView(combo));
        combo->addItem(tr("On"), 1);
        combo->addItem(tr("Off"), 0);
        // No item is shown until the state below chooses one.
        combo->setCurrentIndex(-1);
        // activated fires only on a user choice, so setCurrentIndex below sends no command.
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, &BroadcastForm::OnComboxSelChanged);
        t->setCellWidget(row, ColAudio, combo);
        auto* cell = new QWidget(t);
        auto* box = new QHBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        box->setAlignment(Qt::AlignCenter);
        auto* del = new QPushButton(cell);
        del->setObjectName(QStringLiteral("IconOperatorBtn_Del"));
        box->addWidget(del);
        connect(del, &QPushButton::clicked, this, &BroadcastForm::OnDelChn);
        t->setCellWidget(row, ColDelete, cell);
    }
    // Runs for new and existing rows alike, refreshing the switch and status from the result.
    const bool running = BroadcastRunning();
    CChannelBean c;
    const bool known = readAudioChannel(oBroadcastChn.id, c);
    if (auto* combo = qobject_cast<QComboBox*>(t->cellWidget(row, ColAudio))) {
        // Shows On only when broadcasting, this channel's result is 0, the channel is known and
        // its broadcast switch is set; otherwise blank.
        const bool switchable = running && oBroadcastChn.result == 0 && known && c.broadcastSwitch != 0;
        combo->setCurrentIndex(switchable ? combo->findData(1) : -1);
        // The per-channel audio switch is not offered.
        combo->setEnabled(false);
    }
    QString text;
    // Status stays blank when stopped; while running, result 0 reads as in use and any other code
    // as its error text.
    if (running)
        text = oBroadcastChn.result == 0 ? tr("Broadcast in use")
                                         : TxtErrCode::GetInstance()->GetEmbeddedText(oBroadcastChn.result);
    if (QTableWidgetItem* status = t->item(row, ColStatus))
        status->setText(text);
}

void BroadcastForm::SetVoiceStatus(CVoiceStateInfo* pBean)
{
    if (!pBean)
        return;
    // Cleared first, so a stopped state with no channels leaves the table empty.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    m_oVoice = *pBean;
    // Update reads this flag with load() to decide whether to drop channels.
    m_bBroadcastRunning = BroadcastRunning();
    if (BroadcastRunning()) {
        QList<qint64> ids;
        for (const CBatchTaskResult& r : m_oVoice.broadcastChannels) {
            InsertRow(r);
            ids.append(r.id);
        }
        // The tree is made to match the channels the service reports.
        ui->oGroup->SetCheckedChannels(ids, kAudioNodes, true);
    } else if (!m_oVoice.broadcastChannels.empty()) {
        QList<qint64> checked;
        ui->oGroup->GetCheckedChannels(checked, false);
        for (qint64 id : checked)
            InsertRow(CBatchTaskResult(id, 0));
    }
    ui->oPlayCtrl->SetVoiceState(m_oVoice);
}

// ---- removing channels ---------------------------------------------------------------------

int BroadcastForm::RowOfCellWidget(QWidget* cellChild) const
{
    QWidget* cell = cellChild;
    // Climbs from a delete button or combo to the widget placed directly in the viewport, whose
    // position gives the row; -1 if no such ancestor exists.
    while (cell && cell->parentWidget() != ui->tableWidget->viewport())
        cell = cell->parentWidget();
    if (!cell)
        return -1;
    return ui->tableWidget->indexAt(cell->pos()).row();
}

void BroadcastForm::RemoveChannels(const QList<qint64>& removed)
{
    QList<qint64> checked;
    ui->oGroup->GetCheckedChannels(checked, false);
    // Removal goes through the tree: the channels are unchecked there and OnModifyList rebuilds
    // the list from it, which also covers the running case.
    for (qint64 id : removed)
        checked.removeAll(id);
    ui->oGroup->SetCheckedChannels(checked, kAudioNodes, true);
    ScheduleModifyList();
}

void BroadcastForm::OnDelChn()
{
    const int row = RowOfCellWidget(qobject_cast<QWidget*>(sender()));
    if (row < 0) {
        logLine(4, __LINE__, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* item = ui->tableWidget->item(row, ColNumber);
    if (!item) {
        logLine(4, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    RemoveChannels({item->data(Qt::UserRole).toLongLong()});
}

void BroadcastForm::on_btnDel_clicked()
{
    QList<qint64> removed;
    // Collects every ticked row; order does not matter since removal goes through the tree.
    for (int row = ui->tableWidget->rowCount() - 1; row >= 0; --row) {
        auto* box = qobject_cast<QCheckBox*>(ui->tableWidget->cellWidget(row, ColCheck));
        QTableWidgetItem* item = ui->tableWidget->item(row, ColNumber);
        if (box && box->isChecked() && item)
            removed.append(item->data(Qt::UserRole).toLongLong());
    }
    if (removed.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one record.")));
        return;
    }
    RemoveChannels(removed);
}

void BroadcastForm::checkAll(int col)
{
    if (col != ColCheck)
        return;
    QList<QCheckBox*> boxes;
    // If every box is ticked, the click clears them all; otherwise it ticks them all. With no rows
    // nothing changes.
    bool all = true;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (auto* box = qobject_cast<QCheckBox*>(ui->tableWidget->cellWidget(row, ColCheck))) {
            boxes.append(box);
            all = all && box->isChecked();
        }
    }
    for (QCheckBox* box : boxes)
        box->setChecked(!all);
}

// ---- start and stop ------------------------------------------------------------------------

bool BroadcastForm::IsVoiceRequestPending()
{
    CVoiceOpenState state;
    CServiceManager::GetInstance()->QueryVoiceStatus(state);
    // State 1 shows the start-pending text and 3 the close-pending text; any other state lets the
    // caller go on.
    if (state.state != 1 && state.state != 3)
        return false;
    CChannelBean c;
    if (readAudioChannel(state.channel, c)) {
        const QString name = QString::fromStdString(c.name);
        MyMessagBox::ShowMessage(MSG_BOX_OK,
                                 state.state == 1
                                     ? tr("Still processing the request to start audio from %1. Please wait.").arg(name)
                                     : tr("Still processing the request to close audio from %1. Please wait.").arg(name));
    }
    // Reports pending even when the channel name can't be read; only the message is skipped then.
    return true;
}

bool BroadcastForm::ConfirmStopIntercom()
{
    // With no open talk channel there is nothing to stop; an unreadable channel also lets the
    // start go ahead without asking.
    if (m_oVoice.talkChannel <= 0 || m_oVoice.talkOpen == 0)
        return true;
    CChannelBean c;
    if (!readAudioChannel(m_oVoice.talkChannel, c))
        return true;
    // Only answer 1 from the yes/no box counts as yes.
    return MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Two-way audio is in use with channel %1. Stop now?")
                                                        .arg(QString::fromStdString(c.name))) == 1;
}

void BroadcastForm::OnCtrlBroadcast(bool start)
{
    // Stopping needs no checks and ignores the selection.
    if (!start) {
        const int r = CServiceManager::GetInstance()->AvStopBroadcast();
        if (r != 0)
            showFailure(r);
        return;
    }
    if (IsVoiceRequestPending() || !ConfirmStopIntercom())
        return;
    QList<qint64> checked;
    ui->oGroup->GetCheckedChannels(checked, false);
    if (checked.isEmpty()) {
        // The play control is set back to the stored state before the warning.
        ui->oPlayCtrl->SetVoiceState(m_oVoice);
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one audio channel.")));
        return;
    }
    // The start list is read from the tree's checks at this moment.
    std::list<long long> ids(checked.begin(), checked.end());
    const int r = CServiceManager::GetInstance()->AvStartBroadcast(ids);
    if (r != 0)
        showFailure(r);
}

void BroadcastForm::StopBroadcast()
{
    OnCtrlBroadcast(false);
}

void BroadcastForm::ResetPage()
{
    // Stops, clears the tree's filter and forgets the list; the table itself is not cleared here.
    OnCtrlBroadcast(false);
    ui->oGroup->ClearFilterAndRefresh();
    m_lstBroadcast.clear();
}

// ---- microphone and speaker ----------------------------------------------------------------

void BroadcastForm::OnSetMute(bool mute)
{
    const int r = mute ? CServiceManager::GetInstance()->AvMicClose() : CServiceManager::GetInstance()->AvMicOpen();
    if (r != 0)
        showFailure(r);
}

void BroadcastForm::OnSetSilent(bool silent)
{
    const int r = silent ? CServiceManager::GetInstance()->AvSpeakerClose()
                         : CServiceManager::GetInstance()->AvSpeakerOpen();
    if (r != 0)
        showFailure(r);
}

void BroadcastForm::OnSetSpeakerVol(int volume)
{
    const int r = CServiceManager::GetInstance()->AvSetSpeakerVolume(volume);
    if (r != 0)
        showFailure(r);
}

void BroadcastForm::OnSetMicVolTimer(int volume)
{
    // The latest value is always kept; only the first change while ready arms the timer, which
    // then sends whatever is latest. Example: 10, 20, 30 within 200 ms send one request with 30.
    m_nMicVolume = volume;
    if (!m_nMicVolReady)
        return;
    m_nMicVolReady = 0;
    QTimer::singleShot(kMicVolumeMs, this, &BroadcastForm::OnSetMicVol);
}

void BroadcastForm::OnSetMicVol()
{
    const int r = CServiceManager::GetInstance()->AvSetMicVolume(m_nMicVolume);
    // Ready is set again even when the call failed, so the next change arms a new timer.
    m_nMicVolReady = 1;
    if (r != 0)
        showFailure(r);
}

void BroadcastForm::RefreshStatus()
{
    ui->oPlayCtrl->SetVoiceState(m_oVoice);
}

void BroadcastForm::OnComboxSelChanged(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    const int row = RowOfCellWidget(combo);
    if (row < 0) {
        logLine(4, __LINE__, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* item = ui->tableWidget->item(row, ColNumber);
    if (!item) {
        logLine(4, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    // Sends the channel id from the No. cell and the chosen item's data, 1 for On and 0 for Off.
    const int r = CServiceManager::GetInstance()->AvCtrlBroadcastVoice(item->data(Qt::UserRole).toLongLong(),
                                                                       combo->itemData(index).toInt());
    if (r != 0)
        showFailure(r);
}

// ---- service events ------------------------------------------------------------------------

void BroadcastForm::OnReportEvent()
{
    // While a refresh is pending, further events are dropped, so a burst costs one status request.
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    QTimer::singleShot(kRefreshMs, this, &BroadcastForm::OnRefreshBroadcast);
}

void BroadcastForm::OnRefreshBroadcast()
{
    // Cleared before the request so events during it schedule a new refresh.
    m_bRefreshPending = false;
    CServiceManager::GetInstance()->AvRefreshBroadcastStatus();
}

void BroadcastForm::OnUpDateBroadCast(CHN_ID lChnId)
{
    // The channel named in the event is unchecked and removed as if the user deleted it.
    RemoveChannels({lChnId});
}
