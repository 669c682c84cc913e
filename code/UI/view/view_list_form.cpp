/*
 * Implements the shared list page. The constructor builds the bar and the table and wires the
 * buttons, header presses, hover and search to slots that use m_pModel, so a subclass must call
 * SetModel before any of these fire. SetModel loads the rows and then attaches to the service
 * events. An event of the page's type posts a queued reload. LoadRows clears, queries, drops the
 * checks and refreshes, and puts the scroll position back only on success. Edit needs exactly one
 * checked row and Delete needs at least one plus a confirmation; both end in the subclass's hooks.
 */
#include "view_list_form.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "video_defs.h"
#include "view_checked_row_model.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Every bar button gets this 30-high style with 24-pixel icons; AddBarButton uses it too, so added
// buttons match.
CustomIconBtn* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new CustomIconBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setFixedHeight(30);
    b->setIconSize(QSize(24, 24));
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return b;
}
} // namespace

ViewListForm::ViewListForm(tagEventGroup eventGroup, int eventType, QWidget* parent)
    : PageForm(parent), m_nEventGroup(eventGroup), m_nEventType(eventType)
{
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 5, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("PanelBackgroud"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout"));
    frameLayout->setSpacing(10);
    frameLayout->setContentsMargins(10, 0, 10, 0);
    m_bar = new QHBoxLayout();
    m_bar->setObjectName(QStringLiteral("horizontalLayout"));
    m_btnAdd = makeButton(frame, "btnAdd", tr("Add"));
    m_btnEdit = makeButton(frame, "btnEdit", tr("Edit"));
    m_btnDel = makeButton(frame, "btnDel", tr("Delete"));
    m_bar->addWidget(m_btnAdd);
    m_bar->addWidget(m_btnEdit);
    m_bar->addWidget(m_btnDel);
    m_bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_searchEdit = new SearchEdit(frame);
    m_searchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    m_searchEdit->setFixedWidth(140);
    m_bar->addWidget(m_searchEdit);
    frameLayout->addLayout(m_bar);
    m_table = new TableViewEx(frame);
    m_table->setObjectName(QStringLiteral("oTableView"));
    m_table->setFrameShape(QFrame::NoFrame);
    frameLayout->addWidget(m_table);
    outer->addWidget(frame);

    m_btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    m_btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    connect(m_btnAdd, &QAbstractButton::clicked, this, &ViewListForm::on_btnAdd_clicked);
    connect(m_btnEdit, &QAbstractButton::clicked, this, &ViewListForm::on_btnEdit_clicked);
    connect(m_btnDel, &QAbstractButton::clicked, this, &ViewListForm::on_btnDel_clicked);
    connect(m_table, &QTableView::entered, this, &ViewListForm::mouseEnterEncView);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionPressed, this, &ViewListForm::onTableViewHeaderClicked);
    connect(m_searchEdit, &SearchEdit::input_changed, this, &ViewListForm::onFilter);
    RegisterVideoMetaTypes();
}

ViewListForm::~ViewListForm()
{
    // Events are attached only in SetModel, so a page whose model was never set has nothing to
    // detach.
    if (m_pModel)
        CServiceManager::GetInstance()->DetachServiceEvent(this, m_nEventGroup);
    // The table lets go of the model before the model is deleted, so the view never points at a
    // freed model.
    m_table->setModel(nullptr);
    delete m_pModel;
}

void ViewListForm::SetModel(CheckedRowModel* model)
{
    m_pModel = model;
    m_table->setModel(m_pModel);
    // Column 0 is the check column, the same one whose header press checks all rows.
    m_table->setColumnWidth(0, 20);
    m_table->setColumnWidth(1, 150);
    // Rows are loaded before attaching, so the first listing does not wait for an event.
    LoadRows();
    CServiceManager::GetInstance()->AttachServiceEvent(this, m_nEventGroup);
}

CustomIconBtn* ViewListForm::AddBarButton(const char* name, const QString& text, const QString& normalIcon,
                                          const QString& activeIcon)
{
    CustomIconBtn* b = makeButton(m_btnDel->parentWidget(), name, text);
    b->SetIcons(normalIcon, activeIcon, QString());
    // With Add, Edit, Delete, the spacer and the search box the count is 5, so the new button goes
    // to index 3, right after Delete; a second added button lands at 4, after the first.
    m_bar->insertWidget(m_bar->count() - 2, b); // before the spacer and the search box
    return b;
}

// The main window builds its pages before the first login and refreshes them after each.
void ViewListForm::RefreshPage()
{
    LoadRows();
}

void ViewListForm::Update(CEventBean* event)
{
    // Null events, and events of other types in the same group, are ignored.
    if (!event || event->type != m_nEventType)
        return;
    // Queued with nothing to own, so a call dropped along with this page leaks nothing.
    QMetaObject::invokeMethod(this, &ViewListForm::OnReportEvent, Qt::QueuedConnection);
}

void ViewListForm::OnReportEvent()
{
    LoadRows();
}

void ViewListForm::LoadRows()
{
    // Read before the rows change, so it can be restored after a successful reload; after a
    // failure it is left as the reload leaves it.
    const int scroll = m_table->verticalScrollBar()->value();
    ClearRows();
    const int r = QueryRows();
    // Checks are dropped on every reload, failed or not, since the checked ids may no longer be
    // listed.
    m_pModel->CheckedIds().clear();
    m_pModel->Refresh();
    if (r != 0) {
        // Pages are built before the first login: nothing to list yet is no failure.
        if (r != SVC_ERR_NOT_LOGGED_IN)
            ShowFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    m_table->verticalScrollBar()->setValue(scroll);
}

void ViewListForm::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

QList<COMMON_ID> ViewListForm::CheckedOrWarn()
{
    const QList<COMMON_ID> checked = m_pModel->CheckedIds();
    if (checked.isEmpty())
        ShowFailure(tr("Please select at least one item."));
    return checked;
}

void ViewListForm::onTableViewHeaderClicked(int column)
{
    // Only a press on the check column's header does anything.
    if (column == 0)
        m_pModel->CheckAllRows();
}

void ViewListForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void ViewListForm::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void ViewListForm::on_btnAdd_clicked()
{
    OpenEditor(-1);
}

void ViewListForm::on_btnEdit_clicked()
{
    // Zero checked rows and several checked rows get the same prompt.
    const QList<COMMON_ID>& checked = m_pModel->CheckedIds();
    if (checked.size() != 1) {
        ShowFailure(tr("Please select one item."));
        return;
    }
    OpenEditor(checked.first());
}

void ViewListForm::on_btnDel_clicked()
{
    const QList<COMMON_ID> checked = CheckedOrWarn();
    if (checked.isEmpty())
        return;
    // Any answer other than 1 stops the deletion.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the item(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    // Each checked id goes out with a result of 0 in a list passed by reference, and
    // ShowBatchResult then shows that list after a successful call.
    for (COMMON_ID id : checked)
        rows.emplace_back(id, 0);
    const int r = DeleteRows(rows);
    if (r != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    // Rows are not reloaded here; only the checks are cleared and the table refreshed, whether the
    // call failed or not.
    m_pModel->CheckedIds().clear();
    m_pModel->Refresh();
}
