#include "view_configform.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include "view_config_dlg.h"
#include "view_config_model.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kEventViews = 59;
constexpr int kOwnKind = 1;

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

void showFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}
} // namespace

ViewConfigForm::ViewConfigForm(QWidget* parent) : PageForm(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewConfigForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 5, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("TablePanelFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout"));
    frameLayout->setSpacing(10);
    frameLayout->setContentsMargins(10, 0, 10, 0);
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    m_btnAdd = makeButton(frame, "btnAdd", tr("Add"));
    m_btnEdit = makeButton(frame, "btnEdit", tr("Edit"));
    m_btnDel = makeButton(frame, "btnDel", tr("Delete"));
    bar->addWidget(m_btnAdd);
    bar->addWidget(m_btnEdit);
    bar->addWidget(m_btnDel);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_searchEdit = new SearchEdit(frame);
    m_searchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    m_searchEdit->setFixedWidth(140);
    bar->addWidget(m_searchEdit);
    frameLayout->addLayout(bar);
    m_table = new TableViewEx(frame);
    m_table->setObjectName(QStringLiteral("oTableView"));
    m_table->setFrameShape(QFrame::NoFrame);
    frameLayout->addWidget(m_table);
    outer->addWidget(frame);
    QMetaObject::connectSlotsByName(this);

    frame->setObjectName(QStringLiteral("PanelBackgroud"));
    m_btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    m_btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());

    m_pModel = new ViewConfigModel(m_table, &m_views, nullptr);
    m_table->setModel(m_pModel);
    m_table->setColumnWidth(0, 20);
    m_table->setColumnWidth(1, 150);

    connect(m_table, &QTableView::entered, this, &ViewConfigForm::mouseEnterEncView);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionPressed, this, &ViewConfigForm::onTableViewHeaderClicked);
    connect(m_searchEdit, &SearchEdit::input_changed, this, &ViewConfigForm::onFilter);
    RegisterVideoMetaTypes();
    connect(this, &ViewConfigForm::report_event, this, &ViewConfigForm::OnReportEvent, Qt::QueuedConnection);

    LoadViews();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_VIEW);
}

ViewConfigForm::~ViewConfigForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_VIEW);
    m_table->setModel(nullptr);
    delete m_pModel;
}

// The main window builds its pages before the first login and refreshes them after each.
void ViewConfigForm::RefreshPage()
{
    LoadViews();
}

void ViewConfigForm::Update(CEventBean* event)
{
    if (!event || event->type != kEventViews)
        return;
    emit report_event(new CEventBean(*event));
}

void ViewConfigForm::OnReportEvent(CEventBean* pEvent)
{
    LoadViews();
    delete pEvent;
}

void ViewConfigForm::LoadViews()
{
    const int scroll = m_table->verticalScrollBar()->value();
    m_views.clear();
    std::list<CViewBean> views;
    const int r = CServiceManager::GetInstance()->ViewQueryElement(views, 1);
    if (r != 0) {
        m_pModel->CheckedIds().clear();
        m_pModel->Refresh();
        // Pages are built before the first login: nothing to list yet is no failure.
        if (r != SVC_ERR_NOT_LOGGED_IN)
            showFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    for (const CViewBean& v : views)
        if (v.kind == kOwnKind)
            m_views.append(v);
    m_pModel->CheckedIds().clear();
    m_pModel->Refresh();
    m_table->verticalScrollBar()->setValue(scroll);
}

void ViewConfigForm::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->CheckAllRows();
}

void ViewConfigForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void ViewConfigForm::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void ViewConfigForm::on_btnAdd_clicked()
{
    ViewConfigDlg dlg(nullptr, this);
    UiSeam::Exec(&dlg);
}

void ViewConfigForm::on_btnEdit_clicked()
{
    const QList<COMMON_ID>& checked = m_pModel->CheckedIds();
    if (checked.size() != 1) {
        showFailure(tr("Please select one item."));
        return;
    }
    for (const CViewBean& v : qAsConst(m_views)) {
        if (v.id == checked.first()) {
            const CViewBean copy = v;
            ViewConfigDlg dlg(&copy, this);
            UiSeam::Exec(&dlg);
            return;
        }
    }
}

void ViewConfigForm::on_btnDel_clicked()
{
    QList<COMMON_ID>& checked = m_pModel->CheckedIds();
    if (checked.isEmpty()) {
        showFailure(tr("Please select at least one item."));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the item(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    for (COMMON_ID id : qAsConst(checked))
        rows.emplace_back(id, 0);
    const int r = CServiceManager::GetInstance()->ViewDelElements(rows);
    if (r != 0)
        showFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    checked.clear();
    m_pModel->Refresh();
}
