/*
 * Implements the selected-source list. The widget owns the AlarmSrcRow pointers in m_listRows and
 * hands that list by pointer to an AlarmSrcModel, which renders it and keeps the ticks and the
 * type filter. Sources come in through SetSources, which replaces the list, or AddSources, which
 * appends new ones, and go out through GetSources. Search, header-click ticking and deletion all
 * act on the model's ticked keys and on the rows the view leaves shown. Every change ends in
 * RefreshModel, so column widths and the tick column are reapplied after each model refresh.
 */
#include "alarmconfig_srclist.h"
#include "alarm_type_combobox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// For a device alarm, sourceId is a device id. Otherwise it is a channel id and the name of the
// channel's device is put in front. If the channel lookup fails, the result is an empty string.
QString GetAlarmSourceText(const CAlarmSrcBean& src)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->IsDeviceAlarm(static_cast<tagAlarmType>(src.alarmType), src.sourceId)) {
        CDeviceBean device;
        svc->DevGetElementNoSecret(src.sourceId, device);
        return QString::fromStdString(device.name);
    }
    CChannelBean channel;
    if (svc->GetChnInfo(src.sourceId, channel) != 0)
        return QString();
    CDeviceBean device;
    svc->DevGetElementNoSecret(channel.deviceId, device);
    return QString::fromStdString(device.name) + QLatin1Char(':') + QString::fromStdString(channel.name);
}

AlarmConfigSrcList::AlarmConfigSrcList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigSrcList"));
    resize(482, 551);
    setFixedWidth(482);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    btnDel = new QPushButton(this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setFixedSize(24, 24);
    btnDel->setIconSize(QSize(24, 24));
    horizontalLayout->addWidget(btnDel);
    label = new QLabel(tr("Alarm Type"), this);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    oAlarmTypeCbx = new AlarmTypeComboBox(this);
    oAlarmTypeCbx->setObjectName(QStringLiteral("oAlarmTypeCbx"));
    horizontalLayout->addWidget(oAlarmTypeCbx, 1);
    label_2 = new QLabel(tr("Keywords"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    horizontalLayout->addWidget(label_2);
    oKeyEdit = new QLineEdit(this);
    oKeyEdit->setObjectName(QStringLiteral("oKeyEdit"));
    oKeyEdit->setMinimumWidth(65);
    horizontalLayout->addWidget(oKeyEdit);
    btnSearch = new QPushButton(this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setFixedSize(24, 24);
    btnSearch->setIconSize(QSize(24, 24));
    horizontalLayout->addWidget(btnSearch);
    verticalLayout->addLayout(horizontalLayout);
    oAlarmSrcTable = new TableViewEx(this);
    oAlarmSrcTable->setObjectName(QStringLiteral("oAlarmSrcTable"));
    oAlarmSrcTable->setFrameShape(QFrame::NoFrame);
    verticalLayout->addWidget(oAlarmSrcTable);
    QMetaObject::connectSlotsByName(this);

    // The model holds a pointer to m_listRows, so the rows must outlive it; the destructor frees
    // them in that order.
    m_pModel = new AlarmSrcModel(oAlarmSrcTable, &m_listRows, nullptr);
    oAlarmSrcTable->setModel(m_pModel);
    oAlarmSrcTable->setSelectionMode(QAbstractItemView::SingleSelection);
    ApplyColumns();
    // The renames come after connectSlotsByName, so the on_btnDel_clicked and on_btnSearch_clicked
    // bindings made under the old names stay in place.
    btnDel->setObjectName(QStringLiteral("IconToolBtn_Del"));
    btnSearch->setObjectName(QStringLiteral("IconToolBtn_Search"));
    oAlarmTypeCbx->SetSourceCategory(true);
    connect(oAlarmSrcTable, &QAbstractItemView::clicked, this, &AlarmConfigSrcList::OnClickTable);
    connect(oAlarmSrcTable->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigSrcList::onTableViewHeaderClicked);
}

AlarmConfigSrcList::~AlarmConfigSrcList()
{
    // The view is detached first so it never points at a deleted model, and the rows are freed
    // last because the model reads them.
    oAlarmSrcTable->setModel(nullptr);
    delete m_pModel;
    ClearRows();
}

// Rows are heap objects owned by this list; they are deleted here, not by the model.
void AlarmConfigSrcList::ClearRows()
{
    qDeleteAll(m_listRows);
    m_listRows.clear();
}

void AlarmConfigSrcList::SetEditable(bool editable)
{
    m_bEditable = editable;
    btnDel->setHidden(!editable);
    ApplyColumns();
}

void AlarmConfigSrcList::ApplyColumns()
{
    // Column 0 is the tick column, shown only when the list is editable.
    oAlarmSrcTable->setColumnHidden(0, !m_bEditable);
    oAlarmSrcTable->setColumnWidth(0, 20);
    oAlarmSrcTable->setColumnWidth(1, 100);
    oAlarmSrcTable->setColumnWidth(2, 200);
}

void AlarmConfigSrcList::RefreshModel()
{
    m_pModel->Refresh();
    ApplyColumns();
}

// Keys are renumbered from 0 in input order, so three sources get keys 0, 1 and 2. Ticks are
// cleared after the refresh.
void AlarmConfigSrcList::SetSources(const QList<CAlarmSrcBean>& sources)
{
    ClearRows();
    int key = 0;
    for (const CAlarmSrcBean& s : sources)
        m_listRows.append(new AlarmSrcRow{key++, s});
    RefreshModel();
    m_pModel->m_listChecked.clear();
    // When read-only, the first row is ticked, selected and announced through click_alarm_src, the
    // same signal a row click sends.
    if (!m_bEditable && !m_listRows.isEmpty()) {
        m_pModel->m_listChecked.append(m_listRows.first()->key);
        oAlarmSrcTable->selectRow(0);
        emit click_alarm_src(m_listRows.first()->src);
    }
}

void AlarmConfigSrcList::AddSources(const QList<CAlarmSrcBean>& sources)
{
    if (sources.isEmpty())
        return;
    // Duplicates are found with the source's operator==. Each added row joins m_listRows before
    // the next input is checked, so a repeat within the input is skipped too.
    for (const CAlarmSrcBean& s : sources) {
        const bool listed = std::any_of(m_listRows.begin(), m_listRows.end(),
                                        [&s](const AlarmSrcRow* r) { return r->src == s; });
        if (listed)
            continue;
        // A new key is the largest existing key plus one, so keys stay unique after deletions.
        // With keys 0 and 2 the next key is 3; with an empty list the first key is 1.
        int key = 0;
        for (const AlarmSrcRow* r : m_listRows)
            key = std::max(key, r->key);
        m_listRows.append(new AlarmSrcRow{key + 1, s});
    }
    RefreshModel();
}

void AlarmConfigSrcList::GetSources(QList<CAlarmSrcBean>& sources) const
{
    sources.clear();
    for (const AlarmSrcRow* r : m_listRows)
        sources.append(r->src);
}

int AlarmConfigSrcList::GetSourceCount() const
{
    return m_listRows.size();
}

void AlarmConfigSrcList::on_btnSearch_clicked()
{
    // A code above 1202 is a group and expands to its alarm types. A code of exactly 1202 leaves
    // the list empty, and the model treats an empty list as every type. Any other code filters on
    // that single type.
    const long long code = oAlarmTypeCbx->currentData(Qt::UserRole).toLongLong();
    QList<long long> wanted;
    if (code > 1202) {
        std::list<long long> types;
        CServiceManager::GetInstance()->GetAlarmType(static_cast<tagAlarmGroupType>(code), types);
        wanted = QList<long long>(types.begin(), types.end());
    } else if (code != 1202) {
        wanted << code;
    }
    // Ticks are cleared so that none is left on a row the new filter may hide.
    m_pModel->m_listChecked.clear();
    m_pModel->SetFilter(wanted, oKeyEdit->text());
    RefreshModel();
}

void AlarmConfigSrcList::on_oKeyEdit_returnPressed()
{
    on_btnSearch_clicked();
}

void AlarmConfigSrcList::OnClickTable(QModelIndex index)
{
    // The model serves rows by index from m_listRows, and sorting swaps entries in that list
    // itself, so a view row maps straight to m_listRows.
    if (!index.isValid() || index.row() >= m_listRows.size())
        return;
    emit click_alarm_src(m_listRows.at(index.row())->src);
}

void AlarmConfigSrcList::on_btnDel_clicked()
{
    // Only rows the filter shows: a tick never reaches a source the operator cannot see.
    const QList<int> ticked = ModelEx::ShownTicked(m_pModel->m_listChecked, m_listRows.size(), oAlarmSrcTable,
                                                   [this](int r) { return m_listRows.at(r)->key; });
    if (ticked.isEmpty()) {
        PopInfo::Fail(tr("Please select at least one item."));
        return;
    }
    // Rows are removed by key, not by index, because each removal shifts the indices of the rows
    // after it.
    for (int key : ticked) {
        for (int i = 0; i < m_listRows.size(); ++i)
            if (m_listRows.at(i)->key == key) {
                delete m_listRows.takeAt(i);
                break;
            }
    }
    m_pModel->m_listChecked.clear();
    RefreshModel();
    // Running the search again reapplies the current type and keyword filter to the shortened
    // list.
    on_btnSearch_clicked();
}

// Ticks every shown row, or unticks all when every shown row is ticked already.
void AlarmConfigSrcList::onTableViewHeaderClicked(int column)
{
    if (column != 0)
        return;
    // Only keys of rows the view shows are gathered. Assigning the result replaces every tick, so
    // ticks on hidden rows are dropped in both cases.
    QList<int> shown;
    for (int row = 0; row < m_listRows.size(); ++row)
        if (!oAlarmSrcTable->isRowHidden(row))
            shown.append(m_listRows.at(row)->key);
    // all_of is true for an empty range, so with no shown rows the ticks end up empty. Example:
    // shown keys {1, 3} with {1} ticked gives {1, 3}; a second click clears them.
    const bool allTicked = std::all_of(shown.begin(), shown.end(),
                                       [this](int key) { return m_pModel->m_listChecked.contains(key); });
    m_pModel->m_listChecked = allTicked ? QList<int>() : shown;
    RefreshModel();
}
