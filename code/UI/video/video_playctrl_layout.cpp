/*
 * Shows a frameless popup grid of layout buttons, each one a GridItemWidget with a caption under
 * its button. The kItems table links each layout value to its caption, its button object name and
 * its click slot. The constructor builds one item per entry and keys it by that value in
 * m_mapItems. SetLayoutList then lays out the allowed values in two rows, with an optional M*N row
 * above them. A click closes the popup and emits OnClickLayout; Escape or losing activation only
 * hides it.
 */
#include "video_playctrl_layout.h"
#include <QKeyEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GridItemWidget::GridItemWidget(const QString& text, const QString& btnName)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_pButton = new QPushButton(this);
    m_pButton->setObjectName(btnName);
    m_pLabel = new QLabel(text, this);
    // Plain text keeps captions such as "M*N" from being read as rich-text markup.
    m_pLabel->setTextFormat(Qt::PlainText);
    box->addWidget(m_pButton);
    box->addWidget(m_pLabel, 0, Qt::AlignHCenter);
}

namespace {

// value is the VIDEO_LAYOUT_E number the item stands for, and it becomes the item's key in
// m_mapItems. slot is connected to the button's clicked signal.
struct ItemDef
{
    int value;
    const char* label;
    const char* button;
    void (PlayCtrlLayout::*slot)();
};

// Value 5 has no entry. Captions "4", "5" and "10" each appear twice and are told apart only by
// their button names.
const ItemDef kItems[] = {
    {0, "1", "Screen1", &PlayCtrlLayout::OnBtn1Clicked},
    {1, "2", "Screen2", &PlayCtrlLayout::OnBtn2Clicked},
    {2, "3", "Screen3", &PlayCtrlLayout::OnBtn3Clicked},
    {3, "4", "Screen4_1", &PlayCtrlLayout::OnBtn4_1Clicked},
    {4, "4", "Screen4_2", &PlayCtrlLayout::OnBtn4_2Clicked},
    {6, "5", "Screen5_1", &PlayCtrlLayout::OnBtn5_1Clicked},
    {7, "5", "Screen5_2", &PlayCtrlLayout::OnBtn5_2Clicked},
    {8, "6", "Screen6", &PlayCtrlLayout::OnBtn6Clicked},
    {9, "7", "Screen7", &PlayCtrlLayout::OnBtn7Clicked},
    {10, "8", "Screen8", &PlayCtrlLayout::OnBtn8Clicked},
    {11, "9", "Screen9", &PlayCtrlLayout::OnBtn9Clicked},
    {12, "10", "Screen10_1", &PlayCtrlLayout::OnBtn10_1Clicked},
    {13, "10", "Screen10_2", &PlayCtrlLayout::OnBtn10_2Clicked},
    {14, "13", "Screen13", &PlayCtrlLayout::OnBtn13Clicked},
    {15, "16", "Screen16", &PlayCtrlLayout::OnBtn16Clicked},
    {16, "17", "Screen17", &PlayCtrlLayout::OnBtn17Clicked},
    {17, "25", "Screen25", &PlayCtrlLayout::OnBtn25Clicked},
    {18, "32", "Screen32", &PlayCtrlLayout::OnBtn32Clicked},
    {19, "36", "Screen36", &PlayCtrlLayout::OnBtn36Clicked},
    {20, "64", "Screen64", &PlayCtrlLayout::OnBtn64Clicked},
};

} // namespace

PlayCtrlLayout::PlayCtrlLayout(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PlayCtrl_Layout"));
    resize(355, 136);
    m_pGrid = new QGridLayout(this);
    m_pGrid->setObjectName(QStringLiteral("gridLayout"));
    setWindowTitle(QString());
    setObjectName(QStringLiteral("PopWindBackgroud"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Filtering its own events lets eventFilter see WindowDeactivate, so clicking outside the
    // popup hides it.
    installEventFilter(this);
    m_pGrid->setContentsMargins(10, 10, 10, 10);
    m_pGrid->setSpacing(0);

    m_pItemMN = new GridItemWidget(QStringLiteral("M*N"), QStringLiteral("ScreenMN"));
    connect(m_pItemMN->GetButton(), &QPushButton::clicked, this, &PlayCtrlLayout::OnBtnMNClicked);
    for (const ItemDef& d : kItems) {
        auto* item = new GridItemWidget(QString::fromLatin1(d.label), QString::fromLatin1(d.button));
        connect(item->GetButton(), &QPushButton::clicked, this, d.slot);
        m_mapItems[d.value] = item;
    }
    QList<VIDEO_LAYOUT_E> defaults;
    // Values 1 and 6 are left out, so the "2" and the first "5" buttons start hidden. That leaves
    // eighteen values, which gives two rows of nine.
    for (int v : {0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        defaults << VIDEO_LAYOUT_E(v);
    SetLayoutList(defaults);
    adjustSize();
}

// Deleting a child widget removes it from its parent's list of children, so QWidget's destructor
// does not delete these items a second time.
PlayCtrlLayout::~PlayCtrlLayout()
{
    // Items outside the grid have no parent: delete every item here.
    delete m_pItemMN;
    for (auto& kv : m_mapItems)
        delete kv.second;
}

// layouts is changed in place: NONE and CUSTOM are removed from the caller's list.
void PlayCtrlLayout::SetLayoutList(QList<VIDEO_LAYOUT_E>& layouts)
{
    m_pGrid->removeWidget(m_pItemMN);
    for (auto& kv : m_mapItems)
        m_pGrid->removeWidget(kv.second);
    layouts.removeAll(VIDEO_LAYOUT_NONE);
    int firstRow = 0;
    // M*N takes row 0, column 0 alone, and the numbered buttons then start on row 1.
    if (layouts.contains(VIDEO_LAYOUT_CUSTOM)) {
        m_pGrid->addWidget(m_pItemMN, 0, 0);
        m_pItemMN->setVisible(true);
        layouts.removeAll(VIDEO_LAYOUT_CUSTOM);
        firstRow = 1;
    } else {
        m_pItemMN->setParent(this);
        m_pItemMN->setVisible(false);
    }
    const int n = layouts.size();
    // Computes the column count, which is half the entries rounded up, giving two rows. For
    // example, 18 entries give 9 columns, and 5 give 3, with three items on the first row and two
    // on the second. n counts entries rather than matched items, so a value with no item (5) still
    // adds to the width.
    const int c = (n + 1) / 2;
    int i = 0;
    // m_mapItems iterates in ascending key order, so grid positions follow the layout value, not
    // the order of the caller's list.
    for (auto& kv : m_mapItems) {
        GridItemWidget* item = kv.second;
        // c > 0 covers an empty list, in which case every item is hidden. i counts only the items
        // placed, so item i goes to row i / c, column i % c; with c = 3, the fourth item lands at
        // column 0 of the next row.
        if (c > 0 && i < n && layouts.contains(VIDEO_LAYOUT_E(kv.first))) {
            m_pGrid->addWidget(item, firstRow + i / c, i % c);
            item->setVisible(true);
            ++i;
        } else {
            // A hidden item stays a child of the popup, so the destructor can still reach it
            // through m_mapItems.
            item->setParent(this);
            item->setVisible(false);
        }
    }
    adjustSize();
}

void PlayCtrlLayout::OnClickBtn(VIDEO_LAYOUT_E enLayout)
{
    // The popup is closed before OnClickLayout is emitted, so it is already gone when the
    // receivers react.
    close();
    emit OnClickLayout(enLayout);
}

void PlayCtrlLayout::OnBtn1Clicked() { OnClickBtn(VIDEO_LAYOUT_E(0)); }
void PlayCtrlLayout::OnBtn2Clicked() { OnClickBtn(VIDEO_LAYOUT_E(1)); }
void PlayCtrlLayout::OnBtn3Clicked() { OnClickBtn(VIDEO_LAYOUT_E(2)); }
void PlayCtrlLayout::OnBtn4_1Clicked() { OnClickBtn(VIDEO_LAYOUT_E(3)); }
void PlayCtrlLayout::OnBtn4_2Clicked() { OnClickBtn(VIDEO_LAYOUT_E(4)); }
void PlayCtrlLayout::OnBtn5_1Clicked() { OnClickBtn(VIDEO_LAYOUT_E(6)); }
void PlayCtrlLayout::OnBtn5_2Clicked() { OnClickBtn(VIDEO_LAYOUT_E(7)); }
void PlayCtrlLayout::OnBtn6Clicked() { OnClickBtn(VIDEO_LAYOUT_E(8)); }
void PlayCtrlLayout::OnBtn7Clicked() { OnClickBtn(VIDEO_LAYOUT_E(9)); }
void PlayCtrlLayout::OnBtn8Clicked() { OnClickBtn(VIDEO_LAYOUT_E(10)); }
void PlayCtrlLayout::OnBtn9Clicked() { OnClickBtn(VIDEO_LAYOUT_E(11)); }
void PlayCtrlLayout::OnBtn10_1Clicked() { OnClickBtn(VIDEO_LAYOUT_E(12)); }
void PlayCtrlLayout::OnBtn10_2Clicked() { OnClickBtn(VIDEO_LAYOUT_E(13)); }
void PlayCtrlLayout::OnBtn13Clicked() { OnClickBtn(VIDEO_LAYOUT_E(14)); }
void PlayCtrlLayout::OnBtn16Clicked() { OnClickBtn(VIDEO_LAYOUT_E(15)); }
void PlayCtrlLayout::OnBtn17Clicked() { OnClickBtn(VIDEO_LAYOUT_E(16)); }
void PlayCtrlLayout::OnBtn25Clicked() { OnClickBtn(VIDEO_LAYOUT_E(17)); }
void PlayCtrlLayout::OnBtn32Clicked() { OnClickBtn(VIDEO_LAYOUT_E(18)); }
void PlayCtrlLayout::OnBtn36Clicked() { OnClickBtn(VIDEO_LAYOUT_E(19)); }
void PlayCtrlLayout::OnBtn64Clicked() { OnClickBtn(VIDEO_LAYOUT_E(20)); }
void PlayCtrlLayout::OnBtnMNClicked() { OnClickBtn(VIDEO_LAYOUT_CUSTOM); }

void PlayCtrlLayout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // hide() sends no close event, unlike the close() used after a click.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PlayCtrlLayout::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the deactivate event. Events of any other watched object go on to
    // the base filter.
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
