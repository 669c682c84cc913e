/*
 * Shows the channels of a sequence or of one pane as table rows with a check box, channel name,
 * stream combo and preset combo, and reads them back in row order. Each row's channel id lives in
 * the UserRole data of its name item in column 1; the stream and preset cells are built and read
 * from it, so they need that item first. Rows come from a saved list (SetResList) or from a pane's
 * resource (SetPaneRes), which in sequence mode loads the sequence from the service. Stream and
 * preset choices are emitted with the current pane pointer, null after SetResList.
 */
#include "view_patrol_list.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "custom_iconbtn.h"
#include "pop_info.h"
#include "preset_combobox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Stream value meaning automatic; the stream combo offers it only outside wall and sequence modes.
constexpr int kStreamAuto = 255;
} // namespace

PatrolList::PatrolList(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatrolList"));
    resize(629, 321);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_btnDel = new CustomIconBtn(this);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setText(tr("Delete"));
    m_btnDel->setMinimumWidth(75);
    m_btnDel->setIconSize(QSize(24, 24));
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                       QString());
    buttons->addWidget(m_btnDel);
    buttons->addStretch(1);
    auto makeMove = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(75);
        buttons->addWidget(b);
        return b;
    };
    m_btnTop = makeMove("btnTop", tr("Top"));
    m_btnUp = makeMove("btnUp", tr("Up"));
    m_btnDown = makeMove("btnDown", tr("Down"));
    m_btnBottom = makeMove("btnBottom", tr("Bottom"));
    layout->addLayout(buttons);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels({QStringLiteral("√"), tr("Channel Name"), tr("Stream"), tr("Preset")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table);
    QMetaObject::connectSlotsByName(this);

    // Renamed only after connectSlotsByName, so the on_btnTop/Up/Down/Bottom slots stay bound to
    // the first names; the shared name is for styling.
    for (QPushButton* b : {m_btnTop, m_btnUp, m_btnDown, m_btnBottom})
        b->setObjectName(QStringLiteral("IconToolBtn"));
    m_table->setMouseTracking(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setColumnWidth(0, 30);
    m_table->setColumnWidth(1, 120);
    m_table->setColumnWidth(2, 120);
    // Every header section click arrives here; checkAll acts only on column 0.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &PatrolList::checkAll);
}

// Maps a stored channel id to the device now registered under deviceCode, returning fallback when
// the code is empty or the lookup fails. The low 32 bits become the device id's low 32 bits and
// the high 32 bits are kept: stored 0x0000000500000007 with device id 9 gives 0x0000000500000009,
// and an id whose low half already matches comes back unchanged.
CHN_ID PatrolList::ResolveChannel(CHN_ID stored, const std::string& deviceCode, CHN_ID fallback)
{
    CDeviceBean device;
    std::string code = deviceCode;
    if (code.empty() || CServiceManager::GetInstance()->DevGetElement(code, device) != 0)
        return fallback;
    // The device found by its code owns the low half of the id; a further channel of it keeps
    // its own high half.
    const long long low = static_cast<long long>(device.deviceId) & 0xFFFFFFFFLL;
    if ((stored & 0xFFFFFFFFLL) == low)
        return stored;
    return (stored & ~0xFFFFFFFFLL) | low;
}

// Unknown values give an empty string, which becomes an empty combo entry.
QString PatrolList::GetStreamTypeName(int stream)
{
    switch (stream) {
    case 0:
        return tr("Main");
    case 1:
        return tr("Sub");
    case 2:
        return tr("Third");
    case kStreamAuto:
        return tr("Auto");
    default:
        return QString();
    }
}

// Should be called before rows are added: the cell builders read m_bEditable when they create the
// combos, and read-only mode also restyles the table and its scroll bars.
void PatrolList::SetEditable(bool editable)
{
    m_bEditable = editable;
    if (!editable) {
        m_table->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
        m_table->horizontalScrollBar()->setObjectName(QStringLiteral("WallScrollbarHorizontal"));
        m_table->setStyleSheet(QStringLiteral(
            "QHeaderView::section{background: #263040;color: #ffffff;border-right: 0px;"
            "                                                  border-bottom: 1px solid #5e6a7a; border-right: 1px solid "
            "#5e6a7a;}                                     QTableView{background-color: #263040; gridline-color: #263040; "
            "color: #ffffff;border-left: 1px solid #5e6a7a}"));
    }
    UpdateButtons();
}

void PatrolList::UpdateButtons()
{
    // The delete and move buttons and the check-box column show only when the list is editable and
    // holds a sequence.
    const bool show = m_bEditable && m_bSequence;
    for (QWidget* w : {static_cast<QWidget*>(m_btnDel), static_cast<QWidget*>(m_btnTop), static_cast<QWidget*>(m_btnUp),
                       static_cast<QWidget*>(m_btnDown), static_cast<QWidget*>(m_btnBottom)})
        w->setVisible(show);
    m_table->setColumnHidden(0, !show);
}

// A nonzero kind means the pane plays a sequence, whose rows are loaded by seqId and stay empty if
// that lookup fails; otherwise one row is added when the channel id is positive. The mode flag is
// set first because the cell builders read it.
void PatrolList::SetPaneRes(N_LPVOID pane, const CViewRes& res)
{
    m_pane = pane;
    m_bSequence = res.kind != 0;
    UpdateButtons();
    m_table->clearContents();
    m_table->setRowCount(0);
    if (m_bSequence) {
        CPatrolBean patrol;
        if (CServiceManager::GetInstance()->PatrolGetElement(res.seqId, patrol) == 0)
            for (const CPatrolRes& r : patrol.resList)
                AddRes(r);
        return;
    }
    if (res.channelId > 0) {
        CPatrolRes r;
        r.channelId = res.channelId;
        r.stream = res.stream;
        r.preset = res.preset;
        r.deviceCode = res.deviceCode;
        AddRes(r);
    }
}

void PatrolList::SetResList(const std::vector<CPatrolRes>& list)
{
    // From here on, stream and preset changes are emitted with a null pane.
    m_pane = nullptr;
    m_table->clearContents();
    m_table->setRowCount(0);
    for (const CPatrolRes& r : list)
        AddRes(r);
}

// The row and its check box are inserted before the channel lookup, so a channel the service does
// not know leaves a row without a name item; GetResList skips such rows and the cell builders
// return early on them.
void PatrolList::AddRes(const CPatrolRes& res)
{
    m_table->scrollToTop();
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setCellWidget(row, 0, new QCheckBox(m_table));
    // With a device code the id goes through ResolveChannel with fallback 0, so an unknown code
    // looks up id 0.
    const CHN_ID id = res.deviceCode.empty() ? res.channelId : ResolveChannel(res.channelId, res.deviceCode, 0);
    CChannelBean channel;
    if (CServiceManager::GetInstance()->GetChnInfo(id, channel) != 0)
        return;
    auto* name = new QTableWidgetItem(QString::fromStdString(channel.name));
    name->setData(Qt::UserRole, qlonglong(id));
    name->setToolTip(name->text());
    m_table->setItem(row, 1, name);
    BuildStreamCell(row, res.stream);
    // The preset cell is built only for PTZ channels, and in wall mode only when bit 0x8 of the
    // ability is also set; otherwise column 3 stays empty and reads as preset 0.
    if (channel.ptzFlag && (!m_bWallMode || (channel.ability & 0x8)))
        BuildPresetCell(row, res.preset);
    m_table->scrollToItem(name);
}

void PatrolList::BuildStreamCell(int row, int stream)
{
    QTableWidgetItem* item = m_table->item(row, 1);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    CChannelBean channel;
    if (CServiceManager::GetInstance()->GetChnInfo(item->data(Qt::UserRole).toLongLong(), channel) != 0)
        return;
    auto* box = new QComboBox(m_table);
    box->setView(new QListView(box));
    if (!m_bEditable)
        box->setObjectName(QStringLiteral("WallCombox"));
    // In wall and sequence modes Auto is shown as a concrete stream: Sub (1) in sequence mode for
    // a channel with two or more streams, else Main (0). A stored stream the channel lacks, say 2
    // on a one-stream channel, matches no entry, findData gives -1, nothing is selected and
    // GetResList then asks for a stream type.
    int show = stream;
    if (m_bWallMode || m_bSequence) {
        if (show == kStreamAuto)
            show = (m_bSequence && channel.streamCount > 1) ? 1 : 0;
    } else {
        box->addItem(GetStreamTypeName(kStreamAuto), kStreamAuto);
    }
    box->addItem(GetStreamTypeName(0), 0);
    if (channel.streamCount >= 2)
        box->addItem(GetStreamTypeName(1), 1);
    if (channel.streamCount >= 3)
        box->addItem(GetStreamTypeName(2), 2);
    m_table->setCellWidget(row, 2, box);
    box->setCurrentIndex(box->findData(show));
    box->setEnabled(CellEnabled());
    // activated fires only on a user choice, so setting the index above emits nothing.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, &PatrolList::onStreamChanged);
}

void PatrolList::BuildPresetCell(int row, int preset)
{
    QTableWidgetItem* item = m_table->item(row, 1);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    const CHN_ID id = item->data(Qt::UserRole).toLongLong();
    CChannelBean channel;
    CServiceManager::GetInstance()->GetChnInfo(id, channel);
    // Same PTZ test as AddRes; on failure any old widget is removed so a swapped row does not keep
    // the other channel's preset combo.
    if (!(channel.ptzFlag && (!m_bWallMode || (channel.ability & 0x8)))) {
        m_table->removeCellWidget(row, 3);
        return;
    }
    auto* box = new PresetComboBox(id, m_table);
    box->setView(new QListView(box));
    if (!m_bEditable)
        box->setObjectName(QStringLiteral("WallCombox"));
    // A nonzero preset is listed as "number[name]" only if the channel still has a preset with
    // that number; with no match the combo stays empty and ReadPreset gives 0. Preset 0 gets one
    // blank entry with value 0.
    if (preset != 0) {
        std::list<CResourceBean> presets;
        CServiceManager::GetInstance()->PtzGetPresetList(id, presets);
        for (const CResourceBean& p : presets) {
            if (p.number == preset) {
                box->addItem(QStringLiteral("%1[%2]").arg(QString::number(p.number), QString::fromStdString(p.name)), int(p.number));
                break;
            }
        }
    } else {
        box->addItem(QStringLiteral(" "), 0);
    }
    m_table->setCellWidget(row, 3, box);
    box->setCurrentIndex(0);
    box->setEnabled(CellEnabled());
    connect(box, QOverload<int>::of(&QComboBox::activated), this, &PatrolList::onPresetChanged);
}

// -1 for a missing combo or no selection; GetResList and GetChnRes treat it as a missing stream
// choice.
int PatrolList::ReadStream(int row) const
{
    auto* box = qobject_cast<QComboBox*>(m_table->cellWidget(row, 2));
    if (!box || box->currentIndex() < 0)
        return -1;
    return box->currentData().toInt();
}

// A missing combo, no selection or a negative value all give 0, meaning no preset.
int PatrolList::ReadPreset(int row) const
{
    auto* box = qobject_cast<PresetComboBox*>(m_table->cellWidget(row, 3));
    if (!box || box->currentIndex() < 0)
        return 0;
    const int value = box->currentData().toInt();
    return value < 0 ? 0 : value;
}

// Rows without a name item are skipped; the first row without a stream is scrolled into view, a
// message is shown and false returned with list holding only the rows before it.
bool PatrolList::GetResList(std::vector<CPatrolRes>& list)
{
    list.clear();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem* item = m_table->item(row, 1);
        if (!item)
            continue;
        const int stream = ReadStream(row);
        if (stream < 0) {
            m_table->scrollToItem(item);
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a stream type.")));
            return false;
        }
        CPatrolRes r;
        r.channelId = item->data(Qt::UserRole).toLongLong();
        r.stream = stream;
        r.preset = ReadPreset(row);
        list.push_back(r);
    }
    return true;
}

// Single-channel panes only: an empty table is reported as kind 0 with seqId -1, otherwise row 0
// gives channel, preset and stream, and a missing stream returns false after channel and preset
// are already set.
bool PatrolList::GetChnRes(CViewRes& res)
{
    if (m_bSequence)
        return false;
    res.kind = 0;
    if (m_table->rowCount() == 0) {
        res.seqId = -1;
        return true;
    }
    QTableWidgetItem* item = m_table->item(0, 1);
    if (item)
        res.channelId = item->data(Qt::UserRole).toLongLong();
    res.preset = ReadPreset(0);
    const int stream = ReadStream(0);
    if (stream < 0)
        return false;
    res.stream = stream;
    return true;
}

int PatrolList::GetRowCount() const
{
    return m_table->rowCount();
}

bool PatrolList::IsRowChecked(int row) const
{
    auto* box = qobject_cast<QCheckBox*>(m_table->cellWidget(row, 0));
    return box && box->isChecked();
}

void PatrolList::SetRowChecked(int row, bool checked)
{
    if (auto* box = qobject_cast<QCheckBox*>(m_table->cellWidget(row, 0)))
        box->setChecked(checked);
}

void PatrolList::onStreamChanged()
{
    // Negative combo data become Auto (255) before emitting.
    auto* box = qobject_cast<QComboBox*>(sender());
    if (!box)
        return;
    const int value = box->currentData().toInt();
    emit change_stream(m_pane, value < 0 ? kStreamAuto : value);
}

void PatrolList::onPresetChanged()
{
    auto* box = qobject_cast<PresetComboBox*>(sender());
    if (!box)
        return;
    CHN_ID channel = 0;
    // The combo does not carry its row, so the row is found by matching column 3 widgets; channel
    // stays 0 if none matches.
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->cellWidget(row, 3) == box && m_table->item(row, 1))
            channel = m_table->item(row, 1)->data(Qt::UserRole).toLongLong();
    const int value = box->currentData().toInt();
    emit change_preset(m_pane, channel, value < 0 ? 0 : value);
}

// Checks every row unless all are already checked, in which case all are unchecked; an empty table
// counts as all checked and nothing changes.
void PatrolList::checkAll(int col)
{
    if (col != 0)
        return;
    bool all = true;
    for (int row = 0; row < m_table->rowCount() && all; ++row)
        all = IsRowChecked(row);
    for (int row = 0; row < m_table->rowCount(); ++row)
        SetRowChecked(row, !all);
}

void PatrolList::on_btnDel_clicked()
{
    // Outside editable sequence mode this empties the table and asks for the pane to be cleared.
    // Otherwise checked rows are removed from the bottom up so the indexes still to visit do not
    // shift.
    if (!(m_bEditable && m_bSequence)) {
        m_table->setRowCount(0);
        emit delete_all(m_pane);
        return;
    }
    bool removed = false;
    for (int row = m_table->rowCount() - 1; row >= 0; --row) {
        if (IsRowChecked(row)) {
            m_table->removeRow(row);
            removed = true;
        }
    }
    if (!removed)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
}

// Returns the one checked row, or -1 with a message when none or several are checked.
int PatrolList::SelectedRow()
{
    int found = -1;
    int count = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (IsRowChecked(row)) {
            found = row;
            ++count;
        }
    }
    if (count != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one item.")));
        return -1;
    }
    return found;
}

void PatrolList::on_btnUp_clicked()
{
    const int r = SelectedRow();
    if (r > 0)
        SwapRows(r, r - 1);
}

void PatrolList::on_btnDown_clicked()
{
    const int r = SelectedRow();
    if (r >= 0 && r < m_table->rowCount() - 1)
        SwapRows(r, r + 1);
}

void PatrolList::on_btnTop_clicked()
{
    const int r = SelectedRow();
    // Moves the row up one swap at a time; -1 from SelectedRow skips the loop.
    for (int row = r; row > 0; --row)
        SwapRows(row, row - 1);
}

void PatrolList::on_btnBottom_clicked()
{
    const int r = SelectedRow();
    if (r < 0)
        return;
    for (int row = r; row < m_table->rowCount() - 1; ++row)
        SwapRows(row, row + 1);
}

// Check states are always swapped, but names, streams and presets only when both rows have a name
// item. Stream and preset are read before takeItem because the builders look the channel up from
// the name item; the combos are then rebuilt for the channel that moved in, so the stream choices
// and whether a preset cell exists follow that channel.
void PatrolList::SwapRows(int a, int b)
{
    const bool checkA = IsRowChecked(a);
    SetRowChecked(a, IsRowChecked(b));
    SetRowChecked(b, checkA);
    if (!m_table->item(a, 1) || !m_table->item(b, 1))
        return;
    const int streamA = ReadStream(a);
    const int streamB = ReadStream(b);
    const int presetA = ReadPreset(a);
    const int presetB = ReadPreset(b);
    QTableWidgetItem* itemA = m_table->takeItem(a, 1);
    QTableWidgetItem* itemB = m_table->takeItem(b, 1);
    m_table->setItem(a, 1, itemB);
    m_table->setItem(b, 1, itemA);
    BuildStreamCell(a, streamB);
    BuildStreamCell(b, streamA);
    BuildPresetCell(a, presetB);
    BuildPresetCell(b, presetA);
}
