/*
 * Gives each row of the display-area table its own area selector and an editable content selector
 * whose entries carry content-kind numbers. A row reports two things through signals: a press on
 * any of its widgets (so the table can select that row) and a content change. Entry 1, "<Custom>",
 * is not a value: picking it clears the selection and puts free text back in the edit field. The
 * table takes ownership of the item and selectors once they are placed.
 */
#include "encode_tablerowdataosd.h"
#include "encode_customcombobox.h"
#include "encode_customlineedit.h"
#include <QCoreApplication>
#include <QListView>
#include <QTableWidgetItem>

namespace {
// Entry n holds the label of kind n+1, so kind 1 is "<Custom>" and kind 24 is "<Pedestrian Flow>".
const char* const kKindLabels[24] = {
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Custom>"),          QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Date & Time>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<PTZ Controller>"),  QT_TRANSLATE_NOOP("CDevEncodeCfg", "<PTZ Coordinates>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Patrol>"),          QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Zoom>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Preset>"),          QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Alarm>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Encode>"),          QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Serial Port>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Direction>"),       QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Name>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Debug>"),           QT_TRANSLATE_NOOP("CDevEncodeCfg", "<People Counting>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Network Port>"),    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Time>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Date>"),            QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Smart Content>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Battery>"),         QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Scroll OSD>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Picture Overlay>"), QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Vehicle Flow>"),
    QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Non-Vehicle Flow>"), QT_TRANSLATE_NOOP("CDevEncodeCfg", "<Pedestrian Flow>"),
};
} // namespace

QString TableRowDataOsd::KindLabel(uint32_t kind)
{
    if (kind < 1 || kind > 24)
        return QString();
    // Kind 5, for example, reads entry 4 and gives the translated "<Patrol>".
    return QCoreApplication::translate("CDevEncodeCfg", kKindLabels[kind - 1]);
}

TableRowDataOsd::TableRowDataOsd(ulong row)
{
    m_pItem = new QTableWidgetItem;
    m_pArea = new CustomComboBox;
    m_pArea->setView(new QListView(m_pArea));
    m_pContent = new CustomComboBox;
    m_pContent->setEditable(true);
    m_pContent->setInsertPolicy(QComboBox::NoInsert);
    m_pContent->setView(new QListView(m_pContent));
    // The line edit inside the content selector is what the user types into, so its presses and
    // edits are wired here as well as the selector's own.
    m_pEdit = new CustomLineEdit(m_pContent);
    m_pContent->setLineEdit(m_pEdit);
    m_nRow = row;
    connect(m_pArea, &CustomComboBox::pressed, this, &TableRowDataOsd::onRowPressed);
    connect(m_pEdit, &CustomLineEdit::pressed, this, &TableRowDataOsd::onRowPressed);
    connect(m_pEdit, &QLineEdit::editingFinished, this, &TableRowDataOsd::onContentEdited);
    connect(m_pContent, &CustomComboBox::pressed, this, &TableRowDataOsd::onRowPressed);
    connect(m_pContent, SIGNAL(currentIndexChanged(int)), this, SLOT(slotContentChanged()));
}

// The table owns the item and the selectors once they are placed.
TableRowDataOsd::~TableRowDataOsd() = default;

void TableRowDataOsd::SetAreaCount(unsigned count)
{
    m_pArea->clear();
    // The blank first entry carries -1 and means no area; with a count of 3 the data runs -1, 0,
    // 1, 2 under the labels "", Area1, Area2, Area3.
    m_pArea->addItem(QString(), -1);
    for (unsigned i = 1; i <= count; ++i)
        m_pArea->addItem(QCoreApplication::translate("CDevEncodeCfg", "Area%1").arg(i), int(i - 1));
}

void TableRowDataOsd::SetContentKinds(const uint32_t* kinds, unsigned count)
{
    // Clearing and refilling moves the current index, which would otherwise fire
    // slotContentChanged and emit a change the user never made.
    disconnect(m_pContent, SIGNAL(currentIndexChanged(int)), this, SLOT(slotContentChanged()));
    m_pContent->clear();
    // At most 26 kinds are read, and any outside 1 to 24 are skipped, so the list may be shorter
    // than count.
    for (unsigned i = 0; i < std::min(count, 26u); ++i)
        if (kinds[i] >= 1 && kinds[i] <= 24)
            m_pContent->addItem(KindLabel(kinds[i]), int(kinds[i]));
    connect(m_pContent, SIGNAL(currentIndexChanged(int)), this, SLOT(slotContentChanged()));
}

void TableRowDataOsd::onRowPressed()
{
    emit signalSelectRow(int(m_nRow));
}

void TableRowDataOsd::slotContentChanged()
{
    const int index = m_pContent->currentIndex();
    if (index < 0)
        return;
    if (m_pContent->itemData(index).toInt() == 1) {
        // "<Custom>": free text in the edit field.
        m_pContent->setCurrentIndex(-1);
        // The stored text comes back as free text only when it matches none of the listed labels,
        // and no change is emitted here.
        if (m_pContent->findText(m_strText, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_pContent->setEditText(m_strText);
        return;
    }
    m_strText = m_pContent->itemText(index);
    emit signalContentChanged();
}

void TableRowDataOsd::onContentEdited()
{
    const QString text = m_pContent->currentText();
    // Finishing an edit without changing the text emits nothing.
    if (text == m_strText)
        return;
    m_strText = text;
    const int found = m_pContent->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const bool customFirst = m_pContent->count() > 0 && m_pContent->itemData(0).toInt() == 1;
    // When the text matches no entry, or the list does not begin with "<Custom>", the index is
    // cleared so the typed text stays as free text.
    if (found < 0 || !customFirst) {
        m_pContent->setCurrentIndex(-1);
        m_pContent->setEditText(text);
    }
    emit signalContentChanged();
}
