#include "device_select_group_dlg.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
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
    auto* label = new QLabel(tr("Group"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    m_tree = new TreeViewEx(this);
    m_tree->setObjectName(QStringLiteral("oGroupTree"));
    layout->addWidget(m_tree, 1);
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
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ok->setObjectName(QStringLiteral("btnPublic"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    m_model = new TreeModel(m_tree, false, false, false, false, 0, nullptr);
    m_tree->setModel(m_model);
    LoadGroups();
    m_lGroupId = 1;
}

DevSelectGroupDlg::~DevSelectGroupDlg()
{
    delete m_model;
}

void DevSelectGroupDlg::LoadGroups()
{
    m_model->BeginReset(false);
    std::list<CGroupBean> groups;
    if (CServiceManager::GetInstance()->GroupQueryElement(groups, 1) == 0) {
        for (const CGroupBean& g : groups) {
            TreeItem item;
            item.bean.value = QVariant(static_cast<int>(g.id));
            item.bean.text = g.id == 1 ? tr("Default Group") : QString::fromStdString(g.name);
            PinyinManager::GetInstance()->GetPinyin(item.bean.text, item.bean.pinyin);
            item.icon = QStringLiteral(":/pic/widget/folder_expand.png");
            m_model->AddItem(item);
        }
    }
    m_model->EndReset(false, false);
}

void DevSelectGroupDlg::on_okBtn_clicked()
{
    TreeItem* item = m_tree->GetCurrentItem();
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a group.")));
        return;
    }
    m_lGroupId = item->bean.value.toInt();
    accept();
}

void DevSelectGroupDlg::on_cancleBtn_clicked()
{
    close();
}
