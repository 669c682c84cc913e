/*
 * Lists virtual LED strips in a two-column table. Column 0 holds the strip text with its id stored
 * in the item, and column 1 holds a cell widget with edit, delete and enable buttons. SetLedList
 * keeps a copy of the list and rebuilds every row from it. A button click finds its row from the
 * button's position, reads the id from column 0 and emits a signal with it; the table changes only
 * when SetLedList runs again.
 */
#include "wall_ctrlled.h"
#include "wall_leddelegate.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Role under which each text item keeps its LED id for SenderLedId.
constexpr int kIdRole = Qt::UserRole;

QString enableStyle(bool enabled)
{
    // The button shows the action it would take: an enabled strip gets the disable icon, a
    // disabled one the enable icon.
    const QString name = enabled ? QStringLiteral("disable") : QStringLiteral("enable");
    return QStringLiteral("QPushButton{min-width:24px;max-width:24px;min-height:24px;max-height:24px;border:none;"
                          "background:#5498e6 url(:/pic/button/%1_normal.png) center no-repeat;}"
                          "QPushButton:hover{background:#5498e6 url(:/pic/button/%1_active.png) center no-repeat;}"
                          "QPushButton:pressed{background:#3c7dc7 url(:/pic/button/%1_active.png) center no-repeat;}")
        .arg(name);
}

// The strip text may hold anything: shown as plain lines in the tool-tip as well.
QString plainToolTip(const QString& text)
{
    // Escaping keeps text such as <b> literal, and pre keeps its line breaks and runs of spaces.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

WallCtrlLed::WallCtrlLed(QWidget* parent) : QWidget(parent)
{
    resize(491, 233);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame_3"));
    m_pFrame->setFrameShape(QFrame::NoFrame);
    m_pFrame->setMinimumHeight(40);
    outer->addWidget(m_pFrame);
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_pHead = new QFrame(m_pFrame);
    m_pHead->setFrameShape(QFrame::NoFrame);
    auto* head = new QHBoxLayout(m_pHead);
    head->setSpacing(12);
    head->setContentsMargins(10, 0, 0, 0);
    m_pLabel = new QLabel(tr("Virtual LED"), m_pHead);
    m_pAdd = new QPushButton(m_pHead);
    head->addWidget(m_pLabel);
    head->addWidget(m_pAdd);
    head->addStretch(1);
    inner->addWidget(m_pHead);
    auto* tableRow = new QHBoxLayout;
    m_pTable = new QTableWidget(m_pFrame);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    tableRow->addWidget(m_pTable);
    inner->addLayout(tableRow);

    m_pAdd->setObjectName(QStringLiteral("LEDadd"));
    m_pHead->setObjectName(QStringLiteral("Ledframe1"));
    m_pLabel->setObjectName(QStringLiteral("Ledlabel"));
    // The add button is forwarded straight out as sig_AddLed, with nothing done here.
    connect(m_pAdd, &QPushButton::clicked, this, &WallCtrlLed::sig_AddLed);

    m_pTable->setColumnCount(2);
    m_pTable->setColumnWidth(0, 400);
    m_pTable->setColumnWidth(1, 150);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->horizontalHeader()->hide();
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->verticalHeader()->hide();
    // Rows take the delegate's height, so that strips of several lines show whole.
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->setShowGrid(false);
    m_pTable->setMouseTracking(true);
    // Nothing is edited or selected in place; every change goes out through the row buttons'
    // signals.
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pDelegate = new WallLedDelegate(this);
    m_pTable->setItemDelegate(m_pDelegate);
}

WallCtrlLed::~WallCtrlLed() = default;

void WallCtrlLed::SetLedList(const std::list<CVideoWallLEDBean>& leds)
{
    // The guard lets a caller pass m_lstLed itself just to redraw.
    if (&leds != &m_lstLed)
        m_lstLed = leds;
    // clearContents deletes the old items and cell widgets before the rows are dropped.
    m_pTable->clearContents();
    m_pTable->setRowCount(0);
    int row = 0;
    for (const CVideoWallLEDBean& led : m_lstLed) {
        m_pTable->setRowCount(row + 1);
        FillRow(row++, led);
    }
}

void WallCtrlLed::FillRow(int row, const CVideoWallLEDBean& led)
{
    QString text = QString::fromStdString(led.content);
    // Carriage returns become line feeds, so a CR LF pair shows as two line breaks.
    text.replace(QChar(13), QChar(10));
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(plainToolTip(text));
    // Stored as qlonglong and read back with toLongLong in SenderLedId.
    item->setData(kIdRole, QVariant(qlonglong(led.ledId)));
    item->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft));
    m_pTable->setItem(row, 0, item);

    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* edit = new QPushButton(cell);
    edit->setObjectName(QStringLiteral("ScenebtnEdit"));
    edit->setToolTip(tr("Edit"));
    auto* del = new QPushButton(cell);
    del->setObjectName(QStringLiteral("ScenebtnDel"));
    del->setToolTip(tr("Delete"));
    auto* enable = new QPushButton(cell);
    enable->setObjectName(QStringLiteral("btnLedEnable"));
    // Only the value 1 counts as enabled.
    const bool enabled = led.enable == 1;
    enable->setToolTip(enabled ? tr("Disable") : tr("Enable"));
    enable->setStyleSheet(enableStyle(enabled));
    layout->addWidget(edit);
    layout->addWidget(del);
    layout->addWidget(enable);
    // All rows share the same three slots; SenderLedId tells them apart.
    connect(edit, &QPushButton::clicked, this, &WallCtrlLed::OnClickEdit);
    connect(del, &QPushButton::clicked, this, &WallCtrlLed::OnClickDelete);
    connect(enable, &QPushButton::clicked, this, &WallCtrlLed::OnClickEnable);
    m_pTable->setCellWidget(row, 1, cell);
}

COMMON_ID WallCtrlLed::SenderLedId() const
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // Gives -1, the no-id value each slot checks, when there is no button as sender.
    if (!button || !button->parentWidget())
        return -1;
    // Cell widgets live in the viewport, so the cell's top-left corner mapped there gives a y that
    // rowAt turns into the row.
    const QPoint corner = button->parentWidget()->mapTo(m_pTable->viewport(), QPoint(0, 0));
    const int row = m_pTable->rowAt(corner.y());
    if (row < 0)
        return -1;
    QTableWidgetItem* item = m_pTable->item(row, 0);
    if (!item)
        return -1;
    return item->data(kIdRole).toLongLong();
}

void WallCtrlLed::OnClickEdit()
{
    const COMMON_ID id = SenderLedId();
    if (id != -1)
        emit sig_EditLed(id);
}

void WallCtrlLed::OnClickDelete()
{
    const COMMON_ID id = SenderLedId();
    if (id != -1)
        emit sig_DelLed(id);
}

void WallCtrlLed::OnClickEnable()
{
    const COMMON_ID id = SenderLedId();
    if (id == -1)
        return;
    for (const CVideoWallLEDBean& led : m_lstLed) {
        if (led.ledId == id) {
            // Asks for the opposite of the stored state: enable 1 gives false, any other value
            // gives true. An id missing from the list emits nothing.
            emit sig_EnableLed(id, led.enable != 1);
            return;
        }
    }
}
