/*
 * Builds a multi-select level filter inside a combo box. The combo's model and popup view come
 * from one list widget whose rows hold check widgets: first a Select All box tagged -1, then one
 * AlarmLevelCheck for each level from 0 to 4, all checked at the start. A click on a level updates
 * Select All and the text, and a click on Select All sets every level to its state. The read-only
 * line edit lists the checked levels as one-based numbers.
 */
#include "alarm_level_combobox.h"
#include "alarm_level_check.h"
#include "custom_check.h"
#include <QLineEdit>
#include <QListWidget>

AlarmLevelComboBox::AlarmLevelComboBox(QWidget* parent)
    : QComboBox(parent)
{
    m_pList = new QListWidget(this);
    // Using the list widget's own model makes the combo's count() equal the number of list rows,
    // which UpdateText relies on.
    setModel(m_pList->model());
    setView(m_pList);
    setEditable(true);   // a line edit needs an editable combo box; it stays read-only
    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setReadOnly(true);
    setLineEdit(m_pLineEdit);
    InitItems();
    UpdateText();
}

void AlarmLevelComboBox::InitItems()
{
    m_pSelectAll = new CustomCheck(this);
    m_pSelectAll->setChecked(true);
    m_pSelectAll->setContentsMargins(9, 0, 9, 0);
    m_pSelectAll->setText(tr("Select All"));
    connect(m_pSelectAll, qOverload<bool>(&CustomCheck::clicked), this, &AlarmLevelComboBox::OncheckAll);
    auto* all = new QListWidgetItem(m_pList);
    all->setData(Qt::UserRole, -1);
    m_pList->setItemWidget(all, m_pSelectAll);
    for (int level = 0; level <= 4; ++level) {
        // Each level check is created with this combo box as its parent.
        auto* check = new AlarmLevelCheck(level, this);
        check->setContentsMargins(9, 0, 9, 0);
        check->setChecked(true);
        connect(check, &AlarmLevelCheck::clicked, this, &AlarmLevelComboBox::OnCheckStateChanged);
        auto* item = new QListWidgetItem(m_pList);
        item->setData(Qt::UserRole, level);
        m_pList->setItemWidget(item, check);
    }
}

void AlarmLevelComboBox::UpdateText()
{
    QString text;
    for (int row = 0; row < count(); ++row) {
        // Select All is a CustomCheck, not an AlarmLevelCheck, so qobject_cast returns null for it
        // and this loop and the ones below skip it.
        auto* check = qobject_cast<AlarmLevelCheck*>(m_pList->itemWidget(m_pList->item(row)));
        if (check && check->isChecked())
            text += QString::number(check->Level() + 1) + QStringLiteral("; ");
    }
    m_pLineEdit->setText(text);
}

bool AlarmLevelComboBox::IsAllChecked()
{
    for (int row = 0; row < m_pList->count(); ++row) {
        auto* check = qobject_cast<AlarmLevelCheck*>(m_pList->itemWidget(m_pList->item(row)));
        if (check && !check->isChecked())
            return false;
    }
    return true;
}

void AlarmLevelComboBox::OncheckAll(bool bChkAll)
{
    for (int row = 0; row < m_pList->count(); ++row)
        if (auto* check = qobject_cast<AlarmLevelCheck*>(m_pList->itemWidget(m_pList->item(row))))
            check->setChecked(bChkAll);
    UpdateText();
}

void AlarmLevelComboBox::OnCheckStateChanged()
{
    // Select All stays checked only while every level is checked.
    m_pSelectAll->setChecked(IsAllChecked());
    UpdateText();
}

void AlarmLevelComboBox::GetCheckedLevels(QList<int>& levels)
{
    levels.clear();
    for (int row = 0; row < m_pList->count(); ++row) {
        auto* check = qobject_cast<AlarmLevelCheck*>(m_pList->itemWidget(m_pList->item(row)));
        if (check && check->isChecked())
            levels.append(check->Level());
    }
}
