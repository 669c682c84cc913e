/*
 * Shows one family of alarm sub types as a checkable, searchable tree: panel mode lists codes
 * outside 100400 to 100999 and door mode lists codes inside that range. The ticks start from the
 * service's switched-on list for the matching group. On OK, both groups' lists are read fresh, the
 * ticked codes replace the one for this mode, and both lists go to InitAlarmSubType. The other
 * group's list therefore passes through unchanged. The search text filters the tree through the
 * model.
 */
#include "alarmconfig_subtype.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Every sub type node gets this single node type, so SetCheckedIds and GetCheckedIds can pick them
// out by type.
constexpr int kSubTypeNode = TREE_NODE_ALARM_TYPE;
}

bool AlarmConfigSubType::IsDoorSubType(long long code)
{
    // Both bounds are inclusive: 100400 and 100999 are door codes, 101000 is not.
    return code >= 100400 && code <= 100999;
}

AlarmConfigSubType::AlarmConfigSubType(bool panelMode, QWidget* parent) : DialogEx(parent), m_bPanel(panelMode)
{
    setObjectName(QStringLiteral("AlarmConfigSubType"));
    resize(355, 538);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(14);
    verticalLayout->setContentsMargins(14, 40, 14, 14);
    auto* verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    oSearchEdit = new SearchEdit(this);
    oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    verticalLayout_2->addWidget(oSearchEdit);
    oAlarmTypeTree = new TreeViewEx(this);
    oAlarmTypeTree->setObjectName(QStringLiteral("oAlarmTypeTree"));
    oAlarmTypeTree->setMinimumWidth(220);
    oAlarmTypeTree->setFrameShape(QFrame::StyledPanel);
    oAlarmTypeTree->setFrameShadow(QFrame::Raised);
    verticalLayout_2->addWidget(oAlarmTypeTree);
    verticalLayout->addLayout(verticalLayout_2);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->addStretch(1);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    horizontalLayout->addWidget(btnOK);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout->addWidget(btnCancel);
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(this);

    setWindowTitle(tr("Add Alarm Type"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The rename comes after connectSlotsByName, so the on_btnOK_clicked binding made under
    // "btnOK" stays.
    btnOK->setObjectName(QStringLiteral("btnOk"));
    m_pModel = new TreeModel(oAlarmTypeTree, true, false, false, false, 0, this);
    oAlarmTypeTree->setModel(m_pModel);
    connect(oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigSubType::on_FilterAlarm);

    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<long long> codes;
    svc->AlarmGetSubTypeList(codes);
    m_pModel->BeginReset(false);
    for (long long code : codes) {
        // A code is skipped when its family matches the mode's opposite. In panel mode (m_bPanel
        // true), code 100500 gives IsDoorSubType true, equal to m_bPanel, so it is skipped; in
        // door mode it is kept.
        if (IsDoorSubType(code) == m_bPanel)
            continue;
        std::string name;
        // Codes whose name cannot be read are left out of the tree.
        if (svc->AlarmGetSubTypeName(code, name) != 0)
            continue;
        TreeItem node;
        node.bean.value = QVariant(qlonglong(code));
        node.bean.text = QString::fromStdString(name);
        node.bean.nodeType = kSubTypeNode;
        PinyinManager::GetInstance()->GetPinyin(node.bean.text, node.bean.pinyin);
        m_pModel->AddItem(node);
    }
    m_pModel->EndReset(true, false);
    std::list<long long> on;
    svc->GetAlarmType(m_bPanel ? ALARM_GROUP_ALARM_PANEL : ALARM_GROUP_ACCESS_CTRL, on);
    m_pModel->SetCheckedIds(QList<long long>(on.begin(), on.end()), kSubTypeNode, true);
}

AlarmConfigSubType::~AlarmConfigSubType()
{
    oAlarmTypeTree->setModel(nullptr);
}

void AlarmConfigSubType::on_btnOK_clicked()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Both lists are read again at OK time because InitAlarmSubType takes both, and only the one
    // for this mode is replaced.
    std::list<long long> panel, door;
    svc->GetAlarmType(ALARM_GROUP_ALARM_PANEL, panel);
    svc->GetAlarmType(ALARM_GROUP_ACCESS_CTRL, door);
    QList<long long> ticked;
    m_pModel->GetCheckedIds(ticked, kSubTypeNode, true, false);
    // A reference into the chosen list, so the assignment below overwrites that list in place.
    std::list<long long>& mine = m_bPanel ? panel : door;
    mine.assign(ticked.begin(), ticked.end());
    svc->InitAlarmSubType(panel, door);
    accept();
}

void AlarmConfigSubType::on_btnCancel_clicked()
{
    reject();
}

void AlarmConfigSubType::on_FilterAlarm(QString text)
{
    m_pModel->SetFilter(text);
}
