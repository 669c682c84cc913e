#include "playback_rcd_type_combobox.h"
#include <QHeaderView>
#include <QTreeWidget>

RcdTypeComboBox::RcdTypeComboBox(QWidget* parent) : QComboBox(parent)
{
    m_pTreeWidget = new QTreeWidget(this);
    setModel(m_pTreeWidget->model());
    setView(m_pTreeWidget);
    m_pTreeWidget->setRootIsDecorated(false);
    m_pTreeWidget->header()->hide();
    m_pTreeWidget->setSelectionMode(QAbstractItemView::SingleSelection);

    auto item = [](const char* text, int value) {
        auto* i = new QTreeWidgetItem;
        i->setText(0, tr(text));
        i->setData(0, Qt::UserRole, value);
        return i;
    };
    QTreeWidgetItem* normal = item("Normal Recording Playback", 0);
    QTreeWidgetItem* smart = item("Smart Recording Playback", 300);
    QTreeWidgetItem* event = item("Event Recording Playback", 1000);
    QTreeWidgetItem* vca = item("VCA Recording Playback", 3000);
    m_pTreeWidget->addTopLevelItems({normal, smart, event, vca});
    event->addChildren({item("Motion Detection", 1001), item("Alarm Input", 1002), item("Video Loss", 1003)});
    vca->addChildren({item("Audio Detection", 3001), item("Face Detection", 3002), item("Cross Line Detection", 3003),
                      item("Intrusion Detection", 3004), item("Defocus Detection", 3005), item("Scene Change", 3006),
                      item("Auto Tracking", 3007)});
    m_pTreeWidget->expandAll();
    setCurrentIndex(0);
}

bool RcdTypeComboBox::SelectValue(int value)
{
    const QModelIndexList found =
        model()->match(model()->index(0, 0), Qt::UserRole, value, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    setRootModelIndex(found.first().parent());
    setCurrentIndex(found.first().row());
    setRootModelIndex(QModelIndex());
    return true;
}
