/*
 * Serves as the shared base of the keyboard relation panels: a toolbar with add, edit and delete
 * buttons, a title and a search box above a table. Each panel supplies its own object names
 * through Names. A subclass constructor calls SetModel and then LoadEntries. Every action works
 * from the model's ticked keyboard numbers and calls the subclass hooks FetchEntries,
 * ExecAddDialog, ExecEditDialog and RemoveEntry. sendRefresh reaches OnRefresh through a queued
 * connection for a full reload. Edit and delete always end by clearing the ticks and refreshing
 * the model.
 */
#include "device_keyboard_relation_cfg.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "device_keyboard_entry_modelex.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

KeyboardRelationCfg::KeyboardRelationCfg(const Names& names, QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(names.form));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* toolPanelFrame = new QFrame(this);
    toolPanelFrame->setObjectName(QStringLiteral("ToolPanelFrame"));
    auto* frameLayout = new QVBoxLayout(toolPanelFrame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_pToolPanel = new QFrame(toolPanelFrame);
    m_pToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    m_pToolPanel->setLineWidth(0);
    auto* row = new QHBoxLayout(m_pToolPanel);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 0, 0);
    // Each toolbar button gets the same height, icon size and normal-state icon, and is appended
    // to the row in call order.
    auto button = [this, row](const char* name, const QString& text, const char* icon) {
        auto* b = new CustomIconBtn(m_pToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        b->SetIcons(QLatin1String(icon), QString(), QString());
        row->addWidget(b);
        return b;
    };
    m_pAdd = button(names.add, tr("Add"), ":/pic/button/add_normal.png");
    m_pModify = button(names.modify, tr("Edit"), ":/pic/button/edit_normal.png");
    m_pDel = button(names.del, tr("Delete"), ":/pic/button/del_normal.png");
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pTitle = new QLabel(m_pToolPanel);
    m_pTitle->setObjectName(QLatin1String(names.title));
    row->addWidget(m_pTitle);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pSearch = new SearchEdit(m_pToolPanel);
    m_pSearch->setObjectName(QLatin1String(names.search));
    m_pSearch->setFixedWidth(180);
    row->addWidget(m_pSearch);
    frameLayout->addWidget(m_pToolPanel);
    verticalLayout->addWidget(toolPanelFrame);
    m_pTable = new TableViewEx(this);
    m_pTable->setObjectName(QLatin1String(names.table));
    verticalLayout->addWidget(m_pTable);

    connect(m_pAdd, &QAbstractButton::clicked, this, &KeyboardRelationCfg::OnAdd);
    connect(m_pModify, &QAbstractButton::clicked, this, &KeyboardRelationCfg::OnModify);
    connect(m_pDel, &QAbstractButton::clicked, this, &KeyboardRelationCfg::OnDelete);
    // A double-click goes through OnModify, which edits the single ticked entry, not the row that
    // was clicked.
    connect(m_pTable, &QAbstractItemView::doubleClicked, this, &KeyboardRelationCfg::OnModify);
    // The queued connection lets a subclass emit sendRefresh from a service callback and still
    // have the reload run from the event loop.
    connect(this, &KeyboardRelationCfg::sendRefresh, this, &KeyboardRelationCfg::OnRefresh, Qt::QueuedConnection);
}

KeyboardRelationCfg::~KeyboardRelationCfg()
{
    // The view is detached before the model is deleted, because the model was created without a
    // parent and is owned by this widget.
    m_pTable->setModel(nullptr);
    delete m_pModel;
}

void KeyboardRelationCfg::SetModel(KeyboardEntryModelEx* model, const QString& title)
{
    m_pModel = model;
    // The model is sorted by column 2 before it is attached, so the table first shows in that
    // order.
    m_pModel->sort(2, Qt::AscendingOrder);
    m_pTable->setModel(m_pModel);
    QHeaderView* header = m_pTable->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    m_pTable->setColumnWidth(0, 25);
    // 100 pixels, or what the header text needs in the theme's font.
    m_pTable->setColumnWidth(1, qMax(100, header->sectionSizeHint(1)));
    m_pTable->setColumnWidth(2, 200);
    // A fourth column gets a width only when the model has one.
    if (m_pModel->columnCount() > 3)
        m_pTable->setColumnWidth(3, 150);
    header->setStretchLastSection(true);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    header->setHighlightSections(false);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setShowGrid(false);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setMouseTracking(true);
    // Mouse tracking makes entered fire as the pointer moves, and that feeds the model's hover
    // row.
    connect(m_pTable, &QAbstractItemView::entered, m_pModel, [this](const QModelIndex& index) {
        m_pModel->SetHoverRow(index.row());
    });
    // Only a press on the check column's header section toggles the ticks.
    connect(header, &QHeaderView::sectionPressed, m_pModel, [this](int section) {
        if (section == 0)
            m_pModel->ToggleAllChecked();
    });
    connect(m_pSearch, &SearchEdit::input_changed, m_pModel, &ModelEx::FilterRows);
    m_pTitle->setText(title);
}

void KeyboardRelationCfg::LoadEntries()
{
    // An error is shown, but Refresh still runs, so the table shows whatever the fetch left in the
    // list.
    const int r = FetchEntries();
    if (r != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
    m_pModel->Refresh();
}

void KeyboardRelationCfg::OnRefresh()
{
    LoadEntries();
}

void KeyboardRelationCfg::OnAdd()
{
    const bool added = ExecAddDialog();
    if (added)
        FetchEntries();
    // Cases: when ticks are kept and nothing was added, neither the ticks nor the view change;
    // otherwise the model refreshes, with ticks cleared unless the panel keeps them.
    if (!m_bKeepTicksOnAdd)
        m_pModel->m_listChecked.clear();
    if (added || !m_bKeepTicksOnAdd)
        m_pModel->Refresh();
}

void KeyboardRelationCfg::OnModify()
{
    // Edit needs exactly one tick; none, or two or more, only shows the prompt.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item.")));
        return;
    }
    const int ticked = m_pModel->m_listChecked.first();
    QList<int> numbers;
    int pos = -1;
    // numbers collects every entry's keyboard number in row order, the ticked one included, and
    // the edit dialogs refuse any number in this list.
    for (int i = 0; i < m_pModel->EntryCount(); ++i) {
        numbers.append(m_pModel->EntryNumber(i));
        if (numbers.last() == ticked)
            pos = i;
    }
    if (pos < 0) {
        // The ticked entry was removed elsewhere since.
        m_pModel->m_listChecked.removeAll(ticked);
        m_pModel->Refresh();
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item.")));
        return;
    }
    const int r = ExecEditDialog(pos, numbers);
    // -1 (cancel) and 0 (success) show nothing; a positive service code is shown as text.
    if (r > 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
    // Ticks are cleared in every case after the dialog, so the next edit needs a fresh tick.
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void KeyboardRelationCfg::OnDelete()
{
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one or more items.")));
        return;
    }
    // Any result other than 1 from the box leaves everything as it was.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    QList<int> toDelete;
    // Only ticked numbers that still belong to an entry are removed, in ticking order.
    for (int number : qAsConst(m_pModel->m_listChecked))
        for (int i = 0; i < m_pModel->EntryCount(); ++i)
            if (m_pModel->EntryNumber(i) == number)
                toDelete.append(number);
    for (int number : qAsConst(toDelete)) {
        // Removal stops at the first failure; entries removed before it stay removed.
        const int r = RemoveEntry(number);
        if (r != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
            break;
        }
    }
    // Ticks are cleared even after a partial failure, and the view shows the entries that remain.
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}
