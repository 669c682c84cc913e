/*
 * Builds the wall size dialog in code and keeps its fields consistent while the user edits. The
 * constructor lays out the rows, sets ranges from the capability and the wall's video format, then
 * loads the wall record. Toggling the LED box switches the pixel-size fields on or off and refills
 * them from the format size, and row and column edits decide whether the last-column and last-row
 * sizes apply. OK accepts only valid input, after which the caller reads the values back with
 * GetWallInfo.
 */
#include "wall_info.h"
#include "CCommonUtil.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WallInfo::WallInfo(const CVideoWallInfo& wall, const CPMRCapability& cap, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("WallInfo"));
    resize(384, 298);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Video Wall Info"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(22, 40, 22, 22);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &WallInfo::on_btnOk_clicked);
    connect(cancel, &QPushButton::clicked, this, &WallInfo::on_btnCancel_clicked);

    // Adds a 16 by 16 marker button in column 0 of the row; only the two LED markers are kept, so
    // their visibility can follow the checkbox.
    auto star = [this, grid](int row) {
        auto* b = new QPushButton(this);
        b->setFixedSize(16, 16);
        b->setObjectName(QStringLiteral("Star"));
        grid->addWidget(b, row, 0);
        return b;
    };
    // Puts a label in column 1 and a 160-pixel edit in column 2 of the row, and returns the edit.
    auto field = [this, grid](int row, const char* labelName, const QString& text, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(labelName));
        grid->addWidget(label, row, 1);
        auto* edit = new CustomEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(160);
        grid->addWidget(edit, row, 2);
        return edit;
    };
    star(0);
    m_pRow = field(0, "label_2", tr("Row"), "oRow");
    star(1);
    m_pCol = field(1, "label_3", tr("Column"), "oCol");
    auto* ledRow = new QHBoxLayout();
    ledRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pLed = new CustomCheck(this);
    m_pLed->setObjectName(QStringLiteral("cbLed"));
    m_pLed->setFixedSize(24, 24);
    auto* ledLabel = new QLabel(tr("Small Pixel Pitch LED"), this);
    ledLabel->setObjectName(QStringLiteral("label"));
    ledRow->addWidget(m_pLed);
    ledRow->addWidget(ledLabel);
    grid->addLayout(ledRow, 2, 1);
    m_pStarLedWidth = star(3);
    m_pLedWidth = field(3, "label_4", tr("LED Width"), "oLedWidth");
    m_pStarLedHeight = star(4);
    m_pLedHeight = field(4, "label_5", tr("LED Height"), "oLedHeight");
    m_pSpecWidth = field(5, "label_6", tr("Special LED Width"), "oSpecWidth");
    m_pSpecHeight = field(6, "label_7", tr("Special LED Height"), "oSpecHeight");
    // The LED markers start hidden; OnLedCheckToggled shows them whenever LED mode is on.
    m_pStarLedWidth->hide();
    m_pStarLedHeight->hide();

    connect(m_pLed, &CustomCheck::toggled, this, &WallInfo::OnLedCheckToggled);
    // editingFinished fires on Enter or on focus loss, so the special fields are rechecked once
    // per edit rather than per keystroke.
    connect(m_pRow, &QLineEdit::editingFinished, this, &WallInfo::OnRowChanged);
    connect(m_pCol, &QLineEdit::editingFinished, this, &WallInfo::OnColChanged);
    // The grid shows at most 36 rows and columns; a maximum below 1 counts as 36.
    auto most = [](int capMost) { return qulonglong(capMost < 1 ? 36 : qMin(capMost, 36)); };
    // Example: a capability maximum of 0 gives 1..36, 50 gives 1..36 and 8 gives 1..8.
    m_pRow->SetNumRange(most(cap.maxRows), 1);
    m_pCol->SetNumRange(most(cap.maxColumns), 1);
    // Without a format the LED sizes are those of a 1080-line screen.
    CCommonUtil::GetRealPixel(wall.videoFormat, m_nPixelWidth, m_nPixelHeight);
    // Rows and columns are filled before OnLedCheckToggled runs, because it reads them to decide
    // whether the special sizes apply.
    m_pCol->setText(QString::number(wall.columns));
    m_pRow->setText(QString::number(wall.rows));
    m_pLed->setChecked(wall.customScreenSize != 0);
    // Called directly because setChecked emits toggled only on a change, so an unchecked box would
    // never get its fields disabled. With the flag set, this fills the LED fields with the format
    // size, and the saved sizes below then overwrite them, so the order matters.
    OnLedCheckToggled(wall.customScreenSize != 0);
    // The range starts at 352 and ends at the format width, but never below 352: 1920 gives
    // 352..1920 and 176 gives 352..352. Heights follow the same rule with 288.
    m_pLedWidth->SetNumRange(qulonglong(qMax(m_nPixelWidth, 352)), 352);
    m_pLedHeight->SetNumRange(qulonglong(qMax(m_nPixelHeight, 288)), 288);
    m_pSpecWidth->SetNumRange(qulonglong(qMax(m_nPixelWidth, 352)), 352);
    m_pSpecHeight->SetNumRange(qulonglong(qMax(m_nPixelHeight, 288)), 288);
    m_pLedWidth->setText(QString::number(wall.screenPixelWidth));
    m_pLedHeight->setText(QString::number(wall.screenPixelHeight));
    m_pSpecWidth->setText(QString::number(wall.lastColumnPixelWidth));
    m_pSpecHeight->setText(QString::number(wall.lastRowPixelHeight));
    // Only a VIDEO_WALL_KT wall with nonzero cap.overlapSupported can change the LED flag; other
    // walls show the saved flag read-only.
    m_pLed->setEnabled(wall.wallType == VIDEO_WALL_KT && cap.overlapSupported != 0);
}

WallInfo::~WallInfo() = default;

// Turning LED mode on drops typed sizes and refills them from the format, but skips a special
// field whose row or column count is 1. Example: 1 row, 4 columns and 1920x1080 give LED 1920x1080
// and special width 1920, with the special height left as it was.
void WallInfo::OnLedCheckToggled(bool on)
{
    const int rows = m_pRow->text().toInt();
    const int columns = m_pCol->text().toInt();
    m_pLedWidth->setEnabled(on);
    m_pLedHeight->setEnabled(on);
    m_pSpecWidth->setEnabled(on && columns != 1);
    m_pSpecHeight->setEnabled(on && rows != 1);
    m_pStarLedWidth->setVisible(on);
    m_pStarLedHeight->setVisible(on);
    if (!on)
        return;
    if (columns != 1)
        m_pSpecWidth->setText(QString::number(m_nPixelWidth));
    if (rows != 1)
        m_pSpecHeight->setText(QString::number(m_nPixelHeight));
    m_pLedWidth->setText(QString::number(m_nPixelWidth));
    m_pLedHeight->setText(QString::number(m_nPixelHeight));
}

// In LED mode a new row count re-decides whether the special height applies and clears it; an
// empty special height is later saved as the LED height.
void WallInfo::OnRowChanged()
{
    if (!m_pLed->isChecked())
        return;
    m_pSpecHeight->setEnabled(m_pRow->text().toInt() != 1);
    m_pSpecHeight->clear();
}

void WallInfo::OnColChanged()
{
    if (!m_pLed->isChecked())
        return;
    m_pSpecWidth->setEnabled(m_pCol->text().toInt() != 1);
    m_pSpecWidth->clear();
}

// Checks in order: rows and columns filled, then, only in LED mode, LED sizes filled and all four
// sizes even. An empty special field reads as 0 and passes the even check, while an LED width of
// 1921 is refused.
void WallInfo::on_btnOk_clicked()
{
    auto refuse = [](const QString& text) { PopInfo::GetInstance()->ShowMsg(PopMsg(0, text)); };
    if (m_pRow->text().isEmpty() || m_pCol->text().isEmpty()) {
        refuse(tr("The row or column cannot be empty."));
        return;
    }
    if (!m_pLed->isChecked()) {
        accept();
        return;
    }
    if (m_pLedWidth->text().isEmpty() || m_pLedHeight->text().isEmpty()) {
        refuse(tr("Special LED width and height cannot be empty."));
        return;
    }
    for (const CustomEdit* e : {m_pLedWidth, m_pLedHeight, m_pSpecWidth, m_pSpecHeight}) {
        if (e->text().toInt() % 2 != 0) {
            refuse(tr("Please enter an even number."));
            return;
        }
    }
    accept();
}

void WallInfo::on_btnCancel_clicked()
{
    reject();
}

// Reads every field whatever the LED state, so the pixel sizes are written even when
// customScreenSize is 0.
void WallInfo::GetWallInfo(CVideoWallInfo& wall) const
{
    wall.rows = m_pRow->text().toInt();
    wall.columns = m_pCol->text().toInt();
    wall.customScreenSize = m_pLed->isChecked() ? 1 : 0;
    wall.screenPixelWidth = m_pLedWidth->text().toInt();
    wall.screenPixelHeight = m_pLedHeight->text().toInt();
    wall.lastColumnPixelWidth = m_pSpecWidth->text().toInt();
    wall.lastRowPixelHeight = m_pSpecHeight->text().toInt();
    // Example: an empty special width with an LED width of 1920 gives lastColumnPixelWidth 1920.
    if (wall.lastColumnPixelWidth == 0)
        wall.lastColumnPixelWidth = wall.screenPixelWidth;
    if (wall.lastRowPixelHeight == 0)
        wall.lastRowPixelHeight = wall.screenPixelHeight;
}
