/*
 * Base of the view area's side lists: it builds a tool bar with Add, Edit and Delete, a search box
 * and a tree view over a TreeModel it owns. Subclasses add their own tool buttons, fill m_pModel,
 * and call Listen once their first build is done. After that, each service event of the configured
 * type is queued back to this object, and OnEventReport hands it to the subclass's Reload. The
 * search text is kept in m_strFilter so that subclasses can apply it again after a rebuild.
 */
#include "view_tree_panel.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "video_defs.h"
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

ViewTreePanel::ViewTreePanel(tagEventGroup eventGroup, int eventType, QWidget* parent)
    : QWidget(parent), m_nEventGroup(eventGroup), m_nEventType(eventType)
{
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("ScenePanelFrame"));
    auto* bar = new QHBoxLayout(m_toolBar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first, so every tool button, including those added later, lines up at the
    // right end of the bar.
    bar->addStretch(1);
    m_btnAdd = AddToolButton("ScenebtnAdd");
    m_btnEdit = AddToolButton("ScenebtnEdit");
    m_btnDel = AddToolButton("ScenebtnDel");
    m_btnAdd->setToolTip(tr("Add"));
    m_btnEdit->setToolTip(tr("Edit"));
    m_btnDel->setToolTip(tr("Delete"));
    outer->addWidget(m_toolBar);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("framePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    panelLayout->setSpacing(5);
    panelLayout->setContentsMargins(7, 7, 7, 9);
    m_searchEdit = new SearchEdit(panel);
    m_searchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    m_treeView = new TreeViewEx(panel);
    m_treeView->setObjectName(QStringLiteral("treeView"));
    m_treeView->setFrameShape(QFrame::NoFrame);
    m_treeView->setTabKeyNavigation(false);
    m_treeView->setDropIndicatorShown(false);
    m_treeView->setRootIsDecorated(true);
    panelLayout->addWidget(m_searchEdit);
    panelLayout->addWidget(m_treeView);
    outer->addWidget(panel);

    connect(m_treeView, &TreeViewEx::mouse_over_button, this, &ViewTreePanel::OnMouseOverTreeButton);
    connect(m_searchEdit, &SearchEdit::input_changed, this, &ViewTreePanel::on_Filter);
    RegisterVideoMetaTypes();
    m_pModel = new TreeModel(m_treeView, false, false, false, false, 0, nullptr);
    m_treeView->setModel(m_pModel);
}

ViewTreePanel::~ViewTreePanel()
{
    // It detaches only when Listen actually attached, so a panel that never listened makes no
    // detach call.
    if (m_bListening)
        CServiceManager::GetInstance()->DetachServiceEvent(this, m_nEventGroup);
    // The view is cleared before the model is deleted, so it never holds a pointer to a freed
    // model.
    m_treeView->setModel(nullptr);
    delete m_pModel;
}

QPushButton* ViewTreePanel::AddToolButton(const char* name)
{
    auto* b = new QPushButton(m_toolBar);
    b->setObjectName(QLatin1String(name));
    m_toolBar->layout()->addWidget(b);
    return b;
}

void ViewTreePanel::Listen()
{
    // Repeat calls are ignored, so the panel is attached at most once.
    if (m_bListening)
        return;
    m_bListening = true;
    CServiceManager::GetInstance()->AttachServiceEvent(this, m_nEventGroup);
}

void ViewTreePanel::Update(CEventBean* event)
{
    // Events of the group that carry another type, and null events, cause no rebuild.
    if (!event || event->type != m_nEventType)
        return;
    // Queued with nothing to own, so a call dropped along with this page leaks nothing.
    QMetaObject::invokeMethod(this, &ViewTreePanel::OnEventReport, Qt::QueuedConnection);
}

void ViewTreePanel::OnEventReport()
{
    Reload();
}

void ViewTreePanel::ClearFilter()
{
    m_searchEdit->ClearInput();
    m_treeView->reset();
    m_treeView->expandAll();
}

void ViewTreePanel::on_Filter(QString str)
{
    // Stored before filtering so that a later rebuild can apply the same text again.
    m_strFilter = str;
    m_pModel->SetFilter(str);
}

void ViewTreePanel::OnMouseOverTreeButton(int button)
{
    const QString text = ButtonTip(button);
    // An empty tip, as ButtonTip gives for unknown buttons, shows no tooltip.
    if (!text.isEmpty())
        QToolTip::showText(QCursor::pos(), text);
}
