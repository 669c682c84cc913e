/*
 * Lists the custom properties as a flat tree, where buttons on each row let the user rename a
 * property or switch it on and off. RefreshTree rebuilds every row from the service, and a service
 * event of one type queues that rebuild onto this panel's thread. Each button click first fetches
 * the property afresh by the id stored in its row. It then either opens the rename dialog or
 * writes the flipped flag.
 */
#include "face_customproperty.h"
#include "face_custompropertydlg.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCursor>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The only event type that triggers a rebuild.
constexpr int kEventProps = 80;
}

FaceCustomProperty::FaceCustomProperty(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<CEventBean*>("CEventBean*");
    setObjectName(QStringLiteral("FaceCustomProperty"));
    resize(400, 300);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    treeView = new TreeViewEx(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(treeView);

    m_pModel = new TreeModel(treeView, false, false, false, true, 0, nullptr);
    treeView->setModel(m_pModel);
    // Filled once before attaching; every later rebuild comes from an event.
    RefreshTree();
    connect(treeView, &TreeViewEx::click_left_button, this, &FaceCustomProperty::on_pushTreeItemButton);
    connect(treeView, &TreeViewEx::mouse_over_button, this, &FaceCustomProperty::OnMouseOverTreeButton);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
}

FaceCustomProperty::~FaceCustomProperty()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    delete m_pModel;
}

void FaceCustomProperty::RefreshTree()
{
    m_pModel->Clear(false);
    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    for (const CCustomProperty& p : props) {
        TreeItem item(nullptr);
        CTreeItemBean bean;
        // The property id is kept as an int in the item; on_pushTreeItemButton reads it back to
        // fetch the property.
        bean.value = QVariant(int(p.lPropertyId));
        bean.text = QString::fromStdString(p.strPropertyName);
        item.SetBean(bean);
        QList<TreeNodeButton> buttons;
        QList<QString> active;
        // Button ids are 0 edit, 1 enable and 2 disable; the active-icon list follows the same
        // order, one entry per button.
        buttons.append(TreeNodeButton(0, QStringLiteral(":/pic/button/edit_normal.png")));
        active.append(QStringLiteral(":/pic/button/edit_active.png"));
        // An enabled property offers Disable (2) and a disabled one offers Enable (1), so each row
        // carries exactly two buttons.
        if (p.nEnable != 0) {
            buttons.append(TreeNodeButton(2, QStringLiteral(":/pic/button/disable_normal.png")));
            active.append(QStringLiteral(":/pic/button/disable_active.png"));
        } else {
            buttons.append(TreeNodeButton(1, QStringLiteral(":/pic/button/enable_normal.png")));
            active.append(QStringLiteral(":/pic/button/enable_active.png"));
        }
        item.SetButtons(buttons);
        item.SetButtonIcons(active);
        m_pModel->AddItem(item, nullptr);
    }
    m_pModel->ResetView();
}

void FaceCustomProperty::Update(CEventBean* event)
{
    // Queued with nothing to own, so a call dropped along with this panel leaks nothing.
    if (event && event->type == kEventProps)
        QMetaObject::invokeMethod(this, [this]() { RefreshTree(); }, Qt::QueuedConnection);
}

void FaceCustomProperty::on_pushTreeItemButton(long button, QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    CCustomProperty prop;
    // Fetched again rather than taken from the row, so the dialog and the flag change start from
    // the service's current data; a failure shows its error text.
    const int ret = CServiceManager::GetInstance()->FaceGetPropertyInfo(qint64(item->bean.value.toInt()), prop);
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    if (button == 0) {
        FaceCustomPropertyDlg dlg(prop, this);
        UiSeam::Exec(&dlg);
    } else if (button == 1 || button == 2) {
        prop.nEnable = button == 1 ? 1 : 0;
        const int r = CServiceManager::GetInstance()->FaceEditProperty(prop);
        if (r != 0)
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
    }
}

void FaceCustomProperty::OnMouseOverTreeButton(int button)
{
    QString tip;
    if (button == 0)
        tip = tr("Edit");
    else if (button == 1)
        tip = tr("Enable");
    else if (button == 2)
        tip = tr("Disable");
    // Ids other than 0, 1 and 2 show no tooltip.
    if (!tip.isEmpty())
        QToolTip::showText(QCursor::pos(), tip, this);
}
