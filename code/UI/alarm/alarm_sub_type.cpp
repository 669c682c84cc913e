/*
 * setupUi lays out the dialog. On the left are the heading button, the tree search and the
 * sub-type tree. In the middle is the add button. On the right are delete, the list search and the
 * table of chosen sub types, with the note and OK/Cancel below. m_listChosen holds the chosen
 * identifiers. The table model reads that list through a pointer, while the tree lists every
 * service sub type not yet chosen, in two folders. Add and delete change the list, then refresh
 * the table and rebuild the tree. Callers exchange the list through SetSubTypes and GetSubTypes.
 */
#include "alarm_sub_type.h"
#include "CServiceManager.h"
#include "alarm_sub_type_model.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui::AlarmSubType::setupUi(QDialog* dlg)
{
    if (dlg->objectName().isEmpty())
        dlg->setObjectName(QStringLiteral("AlarmSubType"));
    dlg->resize(725, 616);
    verticalLayout_3 = new QVBoxLayout(dlg);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(20);
    verticalLayout_3->setContentsMargins(14, 44, 14, 14);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    frame = new QFrame(dlg);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(300, 477);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    btnAlarmType = new QPushButton(frame);
    btnAlarmType->setObjectName(QStringLiteral("btnAlarmType"));
    verticalLayout_2->addWidget(btnAlarmType);
    oSearchEdit = new SearchEdit(frame);
    oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    verticalLayout_2->addWidget(oSearchEdit);
    oAlarmTypeTree = new TreeViewEx(frame);
    oAlarmTypeTree->setObjectName(QStringLiteral("oAlarmTypeTree"));
    oAlarmTypeTree->setMinimumWidth(220);
    oAlarmTypeTree->setFrameShape(QFrame::StyledPanel);
    oAlarmTypeTree->setFrameShadow(QFrame::Raised);
    verticalLayout_2->addWidget(oAlarmTypeTree);
    horizontalLayout_2->addLayout(verticalLayout_2);
    horizontalLayout_4->addWidget(frame);
    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setContentsMargins(10, 0, 10, 0);
    verticalLayout_4->addStretch(1);
    btnAdd = new QPushButton(dlg);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setFixedWidth(60);
    btnAdd->setIconSize(QSize(60, 24));
    verticalLayout_4->addWidget(btnAdd);
    verticalLayout_4->addStretch(1);
    horizontalLayout_4->addLayout(verticalLayout_4);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    btnDel = new QPushButton(dlg);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    horizontalLayout_3->addWidget(btnDel);
    horizontalLayout_3->addStretch(1);
    oListSearch = new SearchEdit(dlg);
    oListSearch->setObjectName(QStringLiteral("oListSearch"));
    horizontalLayout_3->addWidget(oListSearch);
    verticalLayout->addLayout(horizontalLayout_3);
    oAlarmList = new TableViewEx(dlg);
    oAlarmList->setObjectName(QStringLiteral("oAlarmList"));
    verticalLayout->addWidget(oAlarmList);
    horizontalLayout_4->addLayout(verticalLayout);
    verticalLayout_3->addLayout(horizontalLayout_4);
    label = new QLabel(dlg);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout_3->addWidget(label);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addStretch(1);
    btnOK = new QPushButton(dlg);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    horizontalLayout->addWidget(btnOK);
    btnCancel = new QPushButton(dlg);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout->addWidget(btnCancel);
    verticalLayout_3->addLayout(horizontalLayout);
    retranslateUi(dlg);
    // Connects slots named on_<object>_<signal>, such as on_btnAdd_clicked, using the object names
    // set above.
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::AlarmSubType::retranslateUi(QDialog* dlg)
{
    dlg->setWindowTitle(QCoreApplication::translate("AlarmSubType", "Alarm Sub Type"));
    btnAlarmType->setText(QCoreApplication::translate("AlarmSubType", "Alarm Sub Type"));
    btnAdd->setText(QString());
    btnAdd->setToolTip(QString());
    btnDel->setText(QString());
    label->setText(QString());
    btnOK->setText(QCoreApplication::translate("AlarmSubType", "OK"));
    btnCancel->setText(QCoreApplication::translate("AlarmSubType", "Cancel"));
}

AlarmSubType::AlarmSubType(QWidget* parent)
    : DialogEx(parent)
    , ui(new Ui::AlarmSubType)
{
    ui->setupUi(this);
    // These renames happen after setupUi has already made the by-name connections. Renaming
    // earlier would stop on_btnOK_clicked and the other slots from connecting.
    ui->btnAlarmType->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnAdd->setObjectName(QStringLiteral("btnStep1"));
    ui->btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnDel->setObjectName(QStringLiteral("IconToolBtn_Del"));
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AlarmSubType::on_FilterAlarm);
    connect(ui->oListSearch, &SearchEdit::input_changed, this, &AlarmSubType::on_FilterList);

    m_pTreeModel = new TreeModel(ui->oAlarmTypeTree, true, false, false, false, 0, this);
    ui->oAlarmTypeTree->setModel(m_pTreeModel);
    // Loading between BeginReset and EndReset gives the view a single reset instead of row-by-row
    // inserts.
    m_pTreeModel->BeginReset(false);
    // m_listChosen is still empty here, so every sub type appears until SetSubTypes reloads the
    // tree.
    LoadAlarmTypeTree();
    m_pTreeModel->EndReset(true, false);

    // The model keeps a pointer to m_listChosen, so list changes show up only after Refresh.
    m_pTableModel = new AlarmSubTypeModel(ui->oAlarmList, &m_listChosen, this);
    ui->oAlarmList->setModel(m_pTableModel);
    ui->oAlarmList->setColumnWidth(0, 20);
    ui->oAlarmList->setColumnWidth(1, 150);
    ui->label->setText(tr("Note: Up to %1 alarm sub types are allowed.").arg(kMaxSubTypes));
    connect(ui->oAlarmList->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmSubType::onTableViewHeaderClicked);
}

AlarmSubType::~AlarmSubType()
{
    // Detaches the table model from the view before deleting it, so the view never holds a freed
    // model.
    ui->oAlarmList->setModel(nullptr);
    delete m_pTableModel;
    m_pTableModel = nullptr;
    delete m_pTreeModel;
    m_pTreeModel = nullptr;
    delete ui;
}

void AlarmSubType::SetSubTypes(const QList<qint64>& subTypes)
{
    // Replaces the whole list. The reload then removes the chosen identifiers from the tree.
    m_listChosen = subTypes;
    m_pTableModel->Refresh();
    ReloadAlarmTypeTree();
}

void AlarmSubType::GetSubTypes(QList<qint64>& subTypes) const
{
    subTypes = m_listChosen;
}

void AlarmSubType::LoadAlarmTypeTree()
{
    // Folder 0 holds alarm control panel sub types and folder 1 holds door access ones.
    TreeItem* folders[2] = {nullptr, nullptr};
    const char* const folderTexts[2] = {QT_TR_NOOP("Alarm Control Panel"), QT_TR_NOOP("Door Access Control")};
    for (int i = 0; i < 2; ++i) {
        TreeItem node;
        // Folders carry their index as value. kFolderNode tells them apart from sub types whose
        // identifier could equal 0 or 1.
        node.bean.value = QVariant(int(i));
        node.bean.text = tr(folderTexts[i]);
        node.bean.nodeType = kFolderNode;
        PinyinManager::GetInstance()->GetPinyin(node.bean.text, node.bean.pinyin);
        node.icon = QStringLiteral(":/pic/widget/folder_expand.png");
        folders[i] = m_pTreeModel->AddItem(node);
    }
    std::list<long long> ids;
    CServiceManager::GetInstance()->AlarmGetSubTypeList(ids);
    // Already chosen identifiers are skipped, so the tree and the table never show the same sub
    // type. Identifiers whose name lookup fails are skipped silently.
    for (long long id : ids) {
        if (m_listChosen.contains(id))
            continue;
        std::string name;
        if (CServiceManager::GetInstance()->AlarmGetSubTypeName(id, name) != 0)
            continue;
        TreeItem node;
        // The full 64-bit identifier.
        node.bean.value = QVariant(qlonglong(id));
        node.bean.text = QString::fromUtf8(name.c_str());
        node.bean.nodeType = kSubTypeNode;
        PinyinManager::GetInstance()->GetPinyin(node.bean.text, node.bean.pinyin);
        m_pTreeModel->AddItem(node, folders[AlarmSubTypeModel::IsDoorAccess(id) ? 1 : 0]);
    }
}

void AlarmSubType::ReloadAlarmTypeTree()
{
    m_pTreeModel->BeginReset(false);
    LoadAlarmTypeTree();
    m_pTreeModel->EndReset(true, false);
    // Reapplies the last tree search to the rebuilt items, so the tree keeps matching the search
    // box after each add or delete.
    if (!m_strTreeFilter.isEmpty())
        m_pTreeModel->SetFilter(m_strTreeFilter);
}

void AlarmSubType::on_FilterAlarm(QString str)
{
    m_pTreeModel->SetFilter(str);
    // Remembered for ReloadAlarmTypeTree. The table search is not remembered this way.
    m_strTreeFilter = str;
}

void AlarmSubType::on_FilterList(QString str)
{
    m_pTableModel->FilterRows(str);
}

void AlarmSubType::on_btnAdd_clicked()
{
    const QString full = tr("The number of selected alarm sub types reached the upper limit.");
    // A full list is reported before the tree's checks are read, so nothing changes.
    if (m_listChosen.size() >= kMaxSubTypes) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, full));
        return;
    }
    QList<long long> ids;
    // Only sub-type nodes are collected, never the folders.
    m_pTreeModel->GetCheckedIds(ids, kSubTypeNode, true, false);
    if (ids.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one item.")));
        return;
    }
    // Appends in tree order until the limit is reached. With two free places and five checked
    // items, the first two are added and the rest dropped with the message.
    for (int i = 0; i < ids.size(); ++i) {
        if (m_listChosen.size() >= kMaxSubTypes) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(1, full));
            break;
        }
        m_listChosen.append(ids[i]);
    }
    m_pTableModel->Refresh();
    ReloadAlarmTypeTree();
}

void AlarmSubType::on_btnDel_clicked()
{
    // A reference into the model, so clearing it below also clears the model's checks.
    QList<qint64>& checked = m_pTableModel->CheckedList();
    if (checked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item.")));
        return;
    }
    // removeOne drops the first matching identifier only.
    for (qint64 id : checked)
        m_listChosen.removeOne(id);
    // Without this, the removed identifiers would still count as checked after Refresh.
    checked.clear();
    m_pTableModel->Refresh();
    ReloadAlarmTypeTree();
}

void AlarmSubType::onTableViewHeaderClicked(int column)
{
    // A press on the header of the check column checks or unchecks every row.
    if (column == 0)
        m_pTableModel->ToggleAllChecked();
}

void AlarmSubType::on_btnOK_clicked()
{
    // Only closes the dialog. The caller reads the result through GetSubTypes.
    accept();
}

void AlarmSubType::on_btnCancel_clicked()
{
    reject();
}
