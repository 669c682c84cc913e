/*
 * Builds a fixed-size dialog with four contact cards in a row. makeCard gives each card a title
 * label above a column, and valueLabel appends plain-text lines below that title. The first value
 * label of two cards is left empty and later receives a resource image instead of text. After all
 * the cards are built, each text value label is renamed to one shared object name.
 */
#include "shell_customer_service_dlg.h"
#include "shell_custom_draw.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kHotLine = "400-800-0000";
const char* const kQQ = "800000000";
const char* const kSupportLine = "Mon-Fri 9:00-18:00: 400-800-0001";
const char* const kSupportMail = "help@quorvex.example";

// Keeps the card together with its inner column so that valueLabel can add lines under the title.
struct Card
{
    CustomDraw* card;
    QVBoxLayout* column;
};

// The 48-pixel top margin leaves empty space above the title, and the title's minimum height of 38
// holds room for two wrapped lines.
Card makeCard(QWidget* parent, const char* name, const char* titleName, const QString& title)
{
    auto* card = new CustomDraw(parent);
    card->setObjectName(name);
    card->setFixedSize(150, 220);
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 48, 0, 0);
    auto* col = new QVBoxLayout;
    col->setSpacing(6);
    outer->addLayout(col);
    auto* label = new QLabel(title, card);
    label->setObjectName(titleName);
    label->setMinimumHeight(38);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    col->addWidget(label);
    return {card, col};
}

// Plain-text format shows the contact strings literally, never as rich text.
QLabel* valueLabel(const Card& c, const char* name, const QString& text)
{
    auto* label = new QLabel(text, c.card);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    c.column->addWidget(label);
    return label;
}

} // namespace

CustomerServiceDlg::CustomerServiceDlg(QWidget* parent)
    : DialogEx(parent)
{
    setObjectName("CustomerServiceDlg");
    setWindowTitle(tr("Customer Service"));
    SetTitle(tr("Customer Service"));
    setFixedSize(658, 278);
    auto* row = new QHBoxLayout(this);
    row->setObjectName("horizontalLayout");
    row->setSpacing(10);
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->setContentsMargins(14, 44, 14, 14);

    const Card hot = makeCard(this, "ctdHotLine", "lblHotLine", tr("  Customer Service Hot Line"));
    // The title label is found again by the object name passed to makeCard, so the names here must
    // match those calls.
    hot.card->findChild<QLabel*>("lblHotLine")->setWordWrap(true);
    hot.card->findChild<QLabel*>("lblHotLine")->setIndent(1);
    QLabel* hotNum = valueLabel(hot, "lblHotLineNum", QString::fromLatin1(kHotLine));

    const Card qq = makeCard(this, "ctdQQ", "label_3", tr("Official Account (QQ)"));
    qq.card->findChild<QLabel*>("label_3")->setWordWrap(true);
    QLabel* qqCode = valueLabel(qq, "lblQQrcode", QString());
    QLabel* qqLine = valueLabel(qq, "lblQQLine", QString::fromLatin1(kQQ));

    const Card wx = makeCard(this, "ctdWeChat", "label_6", tr("  OSK Dealer Official Account"));
    wx.card->findChild<QLabel*>("label_6")->setWordWrap(true);
    QLabel* wxCode = valueLabel(wx, "lblWechatrcode", QString());
    QLabel* wxName = valueLabel(wx, "lblWeChat", tr("WeChat"));

    const Card sup = makeCard(this, "ctdSupport", "label_9", tr("Technical Support"));
    QLabel* supLine = valueLabel(sup, "lblSupportLine1", QString::fromLatin1(kSupportLine));
    supLine->setWordWrap(true);
    QLabel* supMail = valueLabel(sup, "lblSupportMail", QString::fromLatin1(kSupportMail));

    // The trailing stretch keeps each column's labels packed at the top of its card; cards join
    // the row in this order.
    for (const Card& c : {hot, qq, wx, sup}) {
        c.column->addStretch();
        row->addWidget(c.card);
    }
    // All text value labels share the object name CustomLable, so a single style sheet selector
    // matches them all; the names that valueLabel gave them no longer apply.
    for (QLabel* l : {hotNum, qqLine, wxName, supLine, supMail})
        l->setObjectName("CustomLable");
    qq.card->SetType(1);
    hot.card->SetType(3);
    sup.card->SetType(4);
    wx.card->SetType(2);
    // The empty value labels of these two cards display images from the resource file.
    qqCode->setPixmap(QPixmap(":/pic/service/custom_qqrcode.png"));
    wxCode->setPixmap(QPixmap(":/pic/service/custom_wechatrcode.png"));
}

CustomerServiceDlg::~CustomerServiceDlg() = default;
