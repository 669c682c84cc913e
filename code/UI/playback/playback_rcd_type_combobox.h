#pragma once
// Playback-type box: a tree pop-up with the event and VCA kinds under their items; each item
// carries its value under Qt::UserRole.
#include <QComboBox>

class QTreeWidget;

class RcdTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit RcdTypeComboBox(QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_pTreeWidget; }
    // Makes the item of this value current; false when no item has it.
    bool SelectValue(int value);

private:
    QTreeWidget* m_pTreeWidget = nullptr;
};
