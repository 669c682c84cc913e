/*
 * Builds the group picker by hand: a title strip with an add button, a filter box, and a tree of
 * groups filled from the service manager. The filter text goes straight to the tree model. OK
 * reads the group id stored in the current item. Adding a group runs a name dialog, then the
 * service call, then a full reload of the tree.
 */
#include "device_select_group_dlg.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "device_group_info.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DevSelectGroupDlg::DevSelectGroupDlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("DevSelectGroupDlg"));
    resize(301, 427);
    setWindowTitle(tr("Select Group"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 40, 12, 12);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(28);
    auto* strip = new QHBoxLayout(frame);
    strip->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(tr("Group"), frame);
    label->setObjectName(QStringLiteral("label"));
    strip->addWidget(label);
    strip->addStretch(1);
    addBtn = new QPushButton(frame);
    addBtn->setObjectName(QStringLiteral("addBtn"));
    addBtn->setFlat(true);
    addBtn->setFixedSize(20, 20);
    strip->addWidget(addBtn);
    layout->addWidget(frame);
    oGroupFilter = new SearchEdit(this);
    oGroupFilter->setObjectName(QStringLiteral("oGroupFilter"));
    oGroupFilter->setMinimumHeight(25);
    layout->addWidget(oGroupFilter);
    oGroupTree = new TreeViewEx(this);
    oGroupTree->setObjectName(QStringLiteral("oGroupTree"));
    layout->addWidget(oGroupTree, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okBtn"));
    ok->setFixedWidth(60);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancleBtn"));
    cancel->setFixedWidth(60);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Auto-connects the on_okBtn, on_cancleBtn and on_addBtn slots by the object names set above.
    // The OK and Cancel buttons are renamed only after this call; renaming them earlier would
    // leave those two slots unconnected.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ok->setObjectName(QStringLiteral("btnPublic"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    addBtn->setIcon(QIcon(QStringLiteral(":/pic/button/add_normal.png")));
    addBtn->setIconSize(QSize(24, 24));
    frame->setFrameShape(QFrame::NoFrame);
    m_model = new TreeModel(oGroupTree, false, false, false, false, 0, nullptr);
    oGroupTree->setModel(m_model);
    LoadGroups();
    // Set again after the load, which leaves the result at group 1 whatever the tree holds.
    m_lGroupId = 1;
    connect(oGroupFilter, &SearchEdit::input_changed, this, &DevSelectGroupDlg::onFilterGroup);
}

DevSelectGroupDlg::~DevSelectGroupDlg()
{
    delete m_model;
}

void DevSelectGroupDlg::LoadGroups()
{
    // Clears the tree first, so each reload, including the one after adding a group, shows the
    // service's list without duplicates. A failed query leaves the tree empty.
    m_model->Clear(false);
    std::list<CGroupBean> groups;
    if (CServiceManager::GetInstance()->GroupQueryElement(groups, 1) == 0) {
        for (const CGroupBean& g : groups) {
            TreeItem item;
            item.bean.value = QVariant(static_cast<int>(g.id));
            // Group 1 is shown under the translated default name rather than its stored name. The
            // id goes into the item value as an int, for on_okBtn_clicked to read back.
            item.bean.text = g.id == 1 ? tr("Default Group") : QString::fromStdString(g.name);
            PinyinManager::GetInstance()->GetPinyin(item.bean.text, item.bean.pinyin);
            item.icon = QStringLiteral(":/pic/widget/folder_expand.png");
            m_model->AddItem(item);
        }
    }
    m_model->ResetView();
}

void DevSelectGroupDlg::onFilterGroup(QString str)
{
    m_model->SetFilter(str);
}

void DevSelectGroupDlg::on_okBtn_clicked()
{
    TreeItem* item = oGroupTree->GetCurrentItem();
    // With no current item the dialog stays open and m_lGroupId keeps its earlier value.
    if (!item) {
        PopInfo::Info(tr("Please select a group."));
        return;
    }
    m_lGroupId = item->bean.value.toInt();
    accept();
}

void DevSelectGroupDlg::on_cancleBtn_clicked()
{
    close();
}

void DevSelectGroupDlg::on_addBtn_clicked()
{
    GroupInfo info(this);
    if (UiSeam::Exec(&info) != QDialog::Accepted)
        return;
    const QString name = info.GetGroupName();
    // A new group may not take the default group's shown name in any letter case; that name would
    // otherwise appear twice in the list.
    if (name.compare(tr("Default Group"), Qt::CaseInsensitive) == 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(2033));
        return;
    }
    CGroupBean group;
    group.name = name.toStdString();
    const int result = CServiceManager::GetInstance()->GroupAddElement(group);
    // Any non-zero service result is shown through its error text, and the tree is not reloaded.
    if (result != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
        return;
    }
    LoadGroups();
}
