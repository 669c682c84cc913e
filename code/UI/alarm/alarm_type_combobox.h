#pragma once
// Alarm type chooser: the alarm groups that have types, each with its types below it, in a
// tree pop-up. The current entry's code (group or type) is its Qt::UserRole data.
#include <QComboBox>

class QTreeWidget;

class AlarmTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    // Data role that is true on group entries (the top level).
    static constexpr int GroupRole = Qt::UserRole + 1;

    explicit AlarmTypeComboBox(QWidget* parent = nullptr);

    // Configuration mode: "All" (1202) first and no recovery types.
    void SetSourceCategory(bool configurationMode);
    void LoadAlarmTypes();

    // Makes the first entry with this code current (groups before their types); false when
    // there is none.
    bool SelectCode(int code, bool group);
    // Whether the current entry is a group.
    bool IsGroupSelected() const { return currentData(GroupRole).toBool(); }
    QTreeWidget* Tree() const { return m_pTree; }

private:
    bool m_bConfigMode = false;
    QTreeWidget* m_pTree = nullptr;
};
