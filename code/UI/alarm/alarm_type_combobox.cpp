/*
 * Builds a combo box whose pop-up is a headerless tree. The box shares the QTreeWidget's model:
 * groups are top-level items and their types are children. LoadAlarmTypes rebuilds the tree from
 * the service's per-group type lists and tags each item with its code under Qt::UserRole and its
 * group flag under GroupRole. SelectCode walks the same tree to make an entry current. When the
 * match is a child, it moves the combo's root index, because a QComboBox indexes only the rows
 * under its root.
 */
#include "alarm_type_combobox.h"
#include "CServiceManager.h"
#include "alarmrecord_form.h"
#include <QHeaderView>
#include <QTreeWidget>

AlarmTypeComboBox::AlarmTypeComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Parented to the combo so it is deleted with it. setModel and setView then make the tree both
    // the data and the pop-up.
    m_pTree = new QTreeWidget(this);
    m_pTree->setRootIsDecorated(false);
    m_pTree->header()->hide();
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(m_pTree->model());
    setView(m_pTree);
    setMaxVisibleItems(20);
    LoadAlarmTypes();
}

void AlarmTypeComboBox::SetSourceCategory(bool configurationMode)
{
    m_bConfigMode = configurationMode;
    LoadAlarmTypes();
}

void AlarmTypeComboBox::LoadAlarmTypes()
{
    // The root returns to the top level before clearing, so the combo indexes the top-level rows
    // of the rebuilt tree.
    setRootModelIndex(QModelIndex());
    m_pTree->clear();
    m_pTree->setRootIsDecorated(false);
    m_pTree->header()->hide();
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    CServiceManager* svc = CServiceManager::GetInstance();
    auto addItem = [](QTreeWidgetItem* item, const QString& text, int code, bool group) {
        item->setText(0, text);
        item->setData(0, Qt::UserRole, code);
        item->setData(0, GroupRole, group);
    };
    if (m_bConfigMode)
        addItem(new QTreeWidgetItem(m_pTree), tr("All"), 1202, false);
    const int groups[] = {5000, 5001, 5002, 5003, 5004, 5005, 5006, 5008};
    for (int g : groups) {
        std::list<long long> codes;
        svc->GetAlarmType(static_cast<tagAlarmGroupType>(g), codes);
        // A group with no types gets no entry at all.
        if (codes.empty())
            continue;
        auto* top = new QTreeWidgetItem(m_pTree);
        addItem(top, AlarmRecordForm::GetAlarmGroupTypeText(g), g, true);
        const bool subTypes = g == 5005 || g == 5006;
        for (long long t : codes) {
            // In configuration mode, recovery types are left out. Members of the two sub-type
            // groups are never checked against IsRecoverAlarm.
            if (m_bConfigMode && !subTypes && svc->IsRecoverAlarm(static_cast<int>(t)))
                continue;
            // Members of the panel and door groups are sub-types: captioned with their names.
            const QString text = subTypes ? AlarmRecordForm::GetAlarmTypeText(g == 5005 ? 701 : 801, t)
                                          : AlarmRecordForm::GetAlarmTypeText(static_cast<int>(t), -1);
            addItem(new QTreeWidgetItem(top), text, static_cast<int>(t), false);
        }
    }
    // Expanded so that children show under their groups in the pop-up.
    m_pTree->expandAll();
    // Starts on the first top-level row: "All" in configuration mode, otherwise the first
    // non-empty group.
    if (count() > 0)
        setCurrentIndex(0);
}

bool AlarmTypeComboBox::SelectCode(int code, bool group)
{
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_pTree->topLevelItem(i);
        if (group) {
            // When group is true, only top-level entries flagged as groups can match, and children
            // are never examined.
            if (top->data(0, GroupRole).toBool() && top->data(0, Qt::UserRole).toInt() == code) {
                setRootModelIndex(QModelIndex());
                setCurrentIndex(i);
                m_pTree->setCurrentItem(top);
                return true;
            }
            continue;
        }
        // Non-group top-level entries such as "All" are matched before the search descends into a
        // group's children.
        if (!top->data(0, GroupRole).toBool() && top->data(0, Qt::UserRole).toInt() == code) {
            setCurrentIndex(i);
            m_pTree->setCurrentItem(top);
            return true;
        }
        for (int c = 0; c < top->childCount(); ++c) {
            if (top->child(c)->data(0, Qt::UserRole).toInt() != code)
                continue;
            // A QComboBox can only make a row current under its root. So the root moves to the
            // group, the child row is set, and the root is restored. The tree's own current item
            // is set as well, so the pop-up shows the same entry.
            setRootModelIndex(m_pTree->model()->index(i, 0));
            setCurrentIndex(c);
            setRootModelIndex(QModelIndex());
            m_pTree->setCurrentItem(top->child(c));
            return true;
        }
    }
    return false;
}
