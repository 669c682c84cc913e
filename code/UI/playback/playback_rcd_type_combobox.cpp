/*
 * Builds a combo box whose pop-up is a QTreeWidget sharing the combo's model, so the four playback
 * kinds are top-level rows and the event and VCA kinds are their child rows, each holding its
 * number under Qt::UserRole. SelectValue searches the whole tree for a number and makes that row
 * current; because setCurrentIndex takes only a row number, it briefly moves the combo's root
 * index to the row's parent.
 */
#include "playback_rcd_type_combobox.h"
#include <QHeaderView>
#include <QTreeWidget>

RcdTypeComboBox::RcdTypeComboBox(QWidget* parent) : QComboBox(parent)
{
    m_pTreeWidget = new QTreeWidget(this);
    // The model must be set before the view so that the combo and the tree show the same items.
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
    QTreeWidgetItem* normal = item(QT_TR_NOOP("Normal Recording Playback"), 0);
    QTreeWidgetItem* smart = item(QT_TR_NOOP("Smart Recording Playback"), 300);
    QTreeWidgetItem* event = item(QT_TR_NOOP("Event Recording Playback"), 1000);
    QTreeWidgetItem* vca = item(QT_TR_NOOP("VCA Recording Playback"), 3000);
    m_pTreeWidget->addTopLevelItems({normal, smart, event, vca});
    event->addChildren({item(QT_TR_NOOP("Motion Detection"), 1001), item(QT_TR_NOOP("Alarm Input"), 1002),
                        item(QT_TR_NOOP("Video Loss"), 1003)});
    vca->addChildren({item(QT_TR_NOOP("Audio Detection"), 3001), item(QT_TR_NOOP("Face Detection"), 3002),
                      item(QT_TR_NOOP("Cross Line Detection"), 3003), item(QT_TR_NOOP("Intrusion Detection"), 3004),
                      item(QT_TR_NOOP("Defocus Detection"), 3005), item(QT_TR_NOOP("Scene Change"), 3006),
                      item(QT_TR_NOOP("Auto Tracking"), 3007)});
    // Expanded so the child kinds are listed in the pop-up without a click on their parent.
    m_pTreeWidget->expandAll();
    // Row 0 of the root is the value-0 item.
    setCurrentIndex(0);
}

bool RcdTypeComboBox::SelectValue(int value)
{
    const QModelIndexList found =
        model()->match(model()->index(0, 0), Qt::UserRole, value, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    // For example, value 3003 is row 2 under the row-3 item; the root becomes that item, row 2 is
    // made current, and the root is reset so the pop-up shows the whole tree again.
    setRootModelIndex(found.first().parent());
    setCurrentIndex(found.first().row());
    setRootModelIndex(QModelIndex());
    return true;
}
