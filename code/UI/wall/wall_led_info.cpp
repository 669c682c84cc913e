/*
 * Builds the LED strip dialog in code and moves one CVideoWallLEDBean through it. SetLedInfo must
 * run before the dialog is shown: it stores the wall id, bean, capability and wall pixel size,
 * fills the combo boxes, and asks the owner to turn the stored area into pixels. While the user
 * edits, the coordinate edits report the area through sig_AreaChanged, and the start edits narrow
 * the size ranges. OK validates the input, writes it back into the bean, has the owner convert and
 * check the area, then adds or edits the strip in the service and closes only on success.
 */
#include "wall_led_info.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Gives a left-aligned, vertically centred label for the grid's first column.
QLabel* titleLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Wraps a 214-pixel horizontal slider and its 40x20 value label in a borderless frame; the stretch
// keeps both at the left.
QFrame* sliderFrame(QSlider* slider, QLabel* label, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setMinimumHeight(30);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    slider->setOrientation(Qt::Horizontal);
    slider->setFixedWidth(214);
    label->setFixedSize(40, 20);
    row->addWidget(slider);
    row->addWidget(label);
    row->addStretch();
    frame->setObjectName(QStringLiteral("frameLedBackParency"));
    slider->setObjectName(QStringLiteral("WallLedSlider"));
    return frame;
}

// Shows a message box; every failed OK check ends here and leaves the dialog open.
void showFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

} // namespace

WallLedInfo::WallLedInfo(QWidget* parent) : DialogEx(parent)
{
    resize(471, 530);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(20);
    outer->setContentsMargins(20, 45, 20, 20);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    auto edit = [this](const char* name) {
        auto* e = new CustomEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedSize(80, 25);
        return e;
    };
    leLeft = edit("leLeft");
    leTop = edit("leTop");
    leWidth = edit("leWidth");
    leHeight = edit("leHeight");
    // Grid columns 0 and 1 take X and Y, and columns 4 and 5 take width and height; the text,
    // combo and colour rows span columns 1 to 5.
    grid->addWidget(new QLabel(tr("X Coordinate"), this), 0, 0);
    grid->addWidget(leLeft, 0, 1);
    grid->addWidget(new QLabel(tr("Width"), this), 0, 4);
    grid->addWidget(leWidth, 0, 5);
    grid->addWidget(new QLabel(tr("Y Coordinate"), this), 1, 0);
    grid->addWidget(leTop, 1, 1);
    grid->addWidget(new QLabel(tr("Height"), this), 1, 4);
    grid->addWidget(leHeight, 1, 5);
    ledTxt = new MulitLineEdit(this);
    ledTxt->setObjectName(QStringLiteral("ledTxt"));
    ledTxt->setFixedHeight(65);
    // Rich text is off so pasted content stays plain, since the content is read back with
    // toPlainText.
    ledTxt->setAcceptRichText(false);
    grid->addWidget(titleLabel(tr("Content"), "label", this), 2, 0, Qt::AlignTop);
    grid->addWidget(ledTxt, 2, 1, 1, 5);
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setView(new QListView(c));
        return c;
    };
    cbxShowMode = combo("cbxShowMode");
    cbxFontSize = combo("cbxFontSize");
    cbxFontCap = combo("cbxFontCap");
    cbxLeftRight = combo("cbxLeftRight");
    cbxUpDown = combo("cbxUpDown");
    cbxMoveMode = combo("cbxMoveMode");
    grid->addWidget(titleLabel(tr("Font"), "label_2", this), 3, 0);
    grid->addWidget(cbxShowMode, 3, 1, 1, 5);
    grid->addWidget(titleLabel(tr("Font Size"), "label_6", this), 4, 0);
    grid->addWidget(cbxFontSize, 4, 1, 1, 5);
    grid->addWidget(titleLabel(tr("Font Spacing"), "label_9", this), 5, 0);
    grid->addWidget(cbxFontCap, 5, 1, 1, 5);
    auto* align = new QHBoxLayout();
    align->addWidget(cbxLeftRight);
    align->addWidget(cbxUpDown);
    grid->addWidget(titleLabel(tr("Font Alignment"), "label_10", this), 6, 0);
    grid->addLayout(align, 6, 1, 1, 5);
    btnFontColor = new QPushButton(this);
    btnFontColor->setObjectName(QStringLiteral("btnFontColor"));
    btnFontColor->setFixedSize(80, 25);
    btnBackColor = new QPushButton(this);
    btnBackColor->setObjectName(QStringLiteral("btnBackColor"));
    btnBackColor->setFixedSize(80, 25);
    auto* colours = new QHBoxLayout();
    colours->setSpacing(45);
    colours->addWidget(btnFontColor);
    auto* back = new QHBoxLayout();
    back->setSpacing(20);
    back->addWidget(titleLabel(tr("Background Color"), "label_8", this));
    back->addWidget(btnBackColor);
    colours->addLayout(back);
    colours->addStretch();
    grid->addWidget(titleLabel(tr("Font Color"), "label_7", this), 8, 0);
    grid->addLayout(colours, 8, 1, 1, 5);
    hsBackParency = new QSlider(this);
    label_BackParency = new QLabel(this);
    label_BackParency->setObjectName(QStringLiteral("label_BackParency"));
    grid->addWidget(titleLabel(tr("Transparency"), "label_4", this), 9, 0);
    grid->addWidget(sliderFrame(hsBackParency, label_BackParency, this), 9, 1, 1, 5);
    hsMovingSpeed = new QSlider(this);
    label_MovingSpeed = new QLabel(this);
    label_MovingSpeed->setObjectName(QStringLiteral("label_MovingSpeed"));
    grid->addWidget(titleLabel(tr("Moving Speed"), "label_5", this), 13, 0);
    grid->addWidget(sliderFrame(hsMovingSpeed, label_MovingSpeed, this), 13, 1, 1, 5);
    grid->addWidget(titleLabel(tr("Moving Mode"), "label_3", this), 15, 0);
    grid->addWidget(cbxMoveMode, 15, 1, 1, 5);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->setSpacing(6);
    buttons->addStretch();
    btnOK = new QPushButton(tr("OK"), this);
    btnCancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    // Lets eventFilter see key presses on the content before the edit handles them.
    ledTxt->installEventFilter(this);
    btnOK->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &WallLedInfo::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &WallLedInfo::on_btnCancel_clicked);
    connect(btnFontColor, &QPushButton::clicked, this, &WallLedInfo::on_btnFontColor_clicked);
    connect(btnBackColor, &QPushButton::clicked, this, &WallLedInfo::on_btnBackColor_clicked);
    connect(hsMovingSpeed, &QSlider::valueChanged, this, &WallLedInfo::setMovingSpeedValue);
    connect(hsBackParency, &QSlider::valueChanged, this, &WallLedInfo::setBackParencyValue);
    // Any change to one of the four coordinates re-emits the area through OnCoordTextChanged.
    for (CustomEdit* e : {leLeft, leTop, leWidth, leHeight})
        connect(e, &QLineEdit::textChanged, this, &WallLedInfo::OnCoordTextChanged);
    // Finishing X or Y narrows the width or height range to the room left on the wall.
    connect(leLeft, &QLineEdit::editingFinished, this, &WallLedInfo::OnStartXEditFinished);
    connect(leTop, &QLineEdit::editingFinished, this, &WallLedInfo::OnStartYEditFinished);
    setWindowTitle(tr("LED Configuration"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// Gives a style sheet that paints a colour button with a CSS colour such as "#ff8000" or
// "rgb(255,128,0)".
QString WallLedInfo::ColorStyle(const QString& colour)
{
    return QStringLiteral("QPushButton{background-color: %1;border: 1px solid #b2b6b9;border-radius: 2px;}").arg(colour);
}

// findData returns -1 for an unknown value, and index -1 leaves the box with no selection.
void WallLedInfo::Select(QComboBox* box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

// An empty selection reads as 0, so a stored value missing from the list is saved as 0.
int WallLedInfo::Value(QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// Can run again on the same dialog, because every combo box is cleared before it is refilled.
void WallLedInfo::SetLedInfo(WALL_ID wallId, const CVideoWallLEDBean& led, CPMRCapability cap, const int& pixelWidth,
                             const int& pixelHeight)
{
    m_lWallId = wallId;
    m_oLed = led;
    m_oCap = cap;
    m_nPixelWidth = pixelWidth;
    m_nPixelHeight = pixelHeight;
    // Start fields range from 0 and size fields from 1, up to the wall's pixel size; std::max
    // keeps a negative size from wrapping in the unsigned range. Example: a width of 1920 gives X
    // 0..1920 and width 1..1920.
    leLeft->SetNumRange(static_cast<qulonglong>(std::max(pixelWidth, 0)), 0);
    leTop->SetNumRange(static_cast<qulonglong>(std::max(pixelHeight, 0)), 0);
    leWidth->SetNumRange(static_cast<qulonglong>(std::max(pixelWidth, 1)), 1);
    leHeight->SetNumRange(static_cast<qulonglong>(std::max(pixelHeight, 1)), 1);
    // The length limit is a third of cap.ledTextBytes; for example, 96 gives 32.
    ledTxt->SetLengthRange(cap.ledTextBytes / 3, 1);
    // Caps the line count; eventFilter stops Enter at that count, so Qt never has to drop lines
    // from the top of the document.
    ledTxt->document()->setMaximumBlockCount(cap.ledMaxLines);
    CDeviceVerInfo ver;
    CServiceManager::GetInstance()->GetDevVersion(ver);
    cbxShowMode->clear();
    // A nonzero versionFlag offers one font, stored as 3; otherwise three fonts are offered,
    // stored as 0 to 2.
    if (ver.versionFlag != 0) {
        cbxShowMode->addItem(QStringLiteral("Arial"), 3);
    } else {
        cbxShowMode->addItem(QStringLiteral("宋体"), 0);
        cbxShowMode->addItem(QStringLiteral("黑体"), 1);
        cbxShowMode->addItem(QStringLiteral("楷体"), 2);
    }
    // Only an existing strip restores its font. A new one (ledId -1) keeps the first item, which
    // QComboBox selects when it fills an empty box.
    if (led.ledId != -1)
        Select(cbxShowMode, led.fontInfo.font);
    cbxFontSize->clear();
    // Items 1x to 7x carry 0 to 6 and Auto carries 7; on OK, a value of 7 asks the owner for an
    // automatic size.
    for (int i = 0; i < 7; ++i)
        cbxFontSize->addItem(QStringLiteral("%1x").arg(i + 1), i);
    cbxFontSize->addItem(tr("Auto"), 7);
    Select(cbxFontSize, led.fontInfo.fontSize);
    cbxFontCap->clear();
    for (int i = 1; i <= 5; ++i)
        cbxFontCap->addItem(QStringLiteral("%1x").arg(i), i);
    Select(cbxFontCap, led.fontInfo.fontSpacing);
    cbxLeftRight->clear();
    cbxLeftRight->addItem(tr("Align Left"), 0);
    cbxLeftRight->addItem(tr("Align Center"), 1);
    cbxLeftRight->addItem(tr("Align Right"), 2);
    Select(cbxLeftRight, led.fontInfo.alignH);
    cbxUpDown->clear();
    cbxUpDown->addItem(tr("Align Top"), 0);
    cbxUpDown->addItem(tr("Align Center"), 1);
    cbxUpDown->addItem(tr("Align Bottom"), 2);
    Select(cbxUpDown, led.fontInfo.alignV);
    cbxMoveMode->clear();
    // Stored values don't follow display order: left-to-right is 2, right-to-left 1, top-to-bottom
    // 4 and bottom-to-top 3.
    cbxMoveMode->addItem(tr("Static"), 0);
    cbxMoveMode->addItem(tr("From Left to Right"), 2);
    cbxMoveMode->addItem(tr("From Right to Left"), 1);
    cbxMoveMode->addItem(tr("From Top to Bottom"), 4);
    cbxMoveMode->addItem(tr("From Bottom to Top"), 3);
    Select(cbxMoveMode, led.fontInfo.moveMode);
    hsBackParency->setRange(0, 100);
    hsBackParency->setValue(led.transparency);
    // Called directly because valueChanged doesn't fire when the value equals the slider's current
    // one, which would leave the label blank.
    setBackParencyValue(hsBackParency->value());
    hsMovingSpeed->setRange(1, 10);
    hsMovingSpeed->setPageStep(1);
    hsMovingSpeed->setValue(led.fontInfo.moveSpeed);
    setMovingSpeedValue(hsMovingSpeed->value());
    // Content is stored with carriage returns (13) as line breaks and shown with line feeds (10);
    // OK converts it back.
    ledTxt->setPlainText(QString::fromStdString(led.content).replace(QChar(13), QChar(10)));
    // Only the low 24 bits are shown, as six zero-padded hex digits: 0xFF8000 gives "#ff8000".
    btnFontColor->setStyleSheet(ColorStyle(QStringLiteral("#%1").arg(led.fontInfo.fontColor & 0xffffff, 6, 16, QLatin1Char('0'))));
    btnBackColor->setStyleSheet(ColorStyle(QStringLiteral("#%1").arg(led.backColor & 0xffffff, 6, 16, QLatin1Char('0'))));
    QRect px;
    // The receiver fills px through the reference while the emit runs.
    emit convert_pos_2_pixel(led.area, px);
    leLeft->setText(QString::number(px.left()));
    leTop->setText(QString::number(px.top()));
    // The size is right minus left, which matches the point pair built on OK: X 100 with width 200
    // goes out as right 300 and comes back as 200, where QRect::width would give 201.
    leWidth->setText(QString::number(px.right() - px.left()));
    leHeight->setText(QString::number(px.bottom() - px.top()));
}

// Emits the rectangle from (x,y) to (x+width,y+height), or a zero rectangle at the origin while
// any field is empty.
void WallLedInfo::OnCoordTextChanged()
{
    QRect r(QPoint(0, 0), QPoint(0, 0));
    if (!leLeft->text().isEmpty() && !leTop->text().isEmpty() && !leWidth->text().isEmpty()
        && !leHeight->text().isEmpty()) {
        const int x = leLeft->text().toInt(), y = leTop->text().toInt();
        r = QRect(QPoint(x, y), QPoint(x + leWidth->text().toInt(), y + leHeight->text().toInt()));
    }
    emit sig_AreaChanged(r);
}

// Example: a wall width of 1920 and X 1800 leave a width range of 1..120, and an X at or past 1920
// gives 1..1.
void WallLedInfo::OnStartXEditFinished()
{
    const int room = m_nPixelWidth - leLeft->text().toInt();
    leWidth->SetNumRange(static_cast<qulonglong>(room > 0 ? room : 1), 1);
}

void WallLedInfo::OnStartYEditFinished()
{
    const int room = m_nPixelHeight - leTop->text().toInt();
    leHeight->SetNumRange(static_cast<qulonglong>(room > 0 ? room : 1), 1);
}

// Once the content has ledMaxLines lines, Return and Enter are swallowed so no further line
// starts; every other key and event passes through.
bool WallLedInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ledTxt && event->type() == QEvent::KeyPress
        && ledTxt->document()->blockCount() >= m_oCap.ledMaxLines) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// Uses the non-native dialog because its button box is a child widget that can be found and
// retitled. Cancel returns an invalid QColor, which callers treat as no change.
QColor WallLedInfo::PickColor()
{
    QColorDialog dlg;
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (auto* box = dlg.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(tr("OK"));
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
            cancel->setText(tr("Cancel"));
    }
    return UiSeam::Exec(&dlg) == QDialog::Accepted ? dlg.currentColor() : QColor();
}

void WallLedInfo::on_btnFontColor_clicked()
{
    const QColor c = PickColor();
    if (!c.isValid())
        return;
    // Packs the colour as red*65536+green*256+blue, so (255,128,0) gives 16744448, the layout
    // SetLedInfo reads back with the 0xffffff mask.
    m_oLed.fontInfo.fontColor = c.red() * 65536 + c.green() * 256 + c.blue();
    btnFontColor->setStyleSheet(ColorStyle(QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue())));
}

void WallLedInfo::on_btnBackColor_clicked()
{
    const QColor c = PickColor();
    if (!c.isValid())
        return;
    m_oLed.backColor = c.red() * 65536 + c.green() * 256 + c.blue();
    btnBackColor->setStyleSheet(ColorStyle(QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue())));
}

void WallLedInfo::setMovingSpeedValue(int value)
{
    label_MovingSpeed->setText(tr("%1x").arg(value));
}

void WallLedInfo::setBackParencyValue(int value)
{
    label_BackParency->setText(QStringLiteral("%1%").arg(value));
}

void WallLedInfo::on_btnCancel_clicked()
{
    reject();
}

// Checks in order that all four coordinates are filled, the content isn't empty and the area fits
// inside the wall. Example: with a wall width of 1920, X 1800 and width 200 reach 2000 and are
// refused.
void WallLedInfo::on_btnOK_clicked()
{
    if (leLeft->text().isEmpty() || leTop->text().isEmpty() || leWidth->text().isEmpty()
        || leHeight->text().isEmpty()) {
        showFailure(tr("Please complete the settings."));
        return;
    }
    if (ledTxt->toPlainText().isEmpty()) {
        showFailure(tr("The content cannot be empty."));
        return;
    }
    const int x = leLeft->text().toInt(), y = leTop->text().toInt();
    const int w = leWidth->text().toInt(), h = leHeight->text().toInt();
    if (x + w > m_nPixelWidth || y + h > m_nPixelHeight) {
        showFailure(tr("Width/height exceeds the range."));
        return;
    }
    // From here on the fields are written into m_oLed, so a later refusal still leaves these edits
    // in the bean for the next OK.
    m_oLed.content = ledTxt->toPlainText().replace(QChar(10), QChar(13)).toStdString();
    m_oLed.fontInfo.fontSize = Value(cbxFontSize);
    m_oLed.fontInfo.font = Value(cbxShowMode);
    m_oLed.fontInfo.moveMode = Value(cbxMoveMode);
    m_oLed.fontInfo.fontSpacing = Value(cbxFontCap);
    m_oLed.fontInfo.alignH = Value(cbxLeftRight);
    m_oLed.fontInfo.alignV = Value(cbxUpDown);
    m_oLed.transparency = hsBackParency->value();
    m_oLed.fontInfo.moveSpeed = hsMovingSpeed->value();
    m_oLed.savedMark = 1;
    // The owner converts the pixel rectangle into the bean's area and may then veto it. ok starts
    // false, so the dialog stays open unless a receiver sets it to true.
    emit convert_pixel_2_pos(QRect(QPoint(x, y), QPoint(x + w, y + h)), m_oLed.area);
    bool ok = false;
    emit sign_CheckLedArea(m_oLed.ledId, m_oLed.area, ok);
    if (!ok)
        return;
    // Auto size (7) lets the owner adjust the bean before it is saved.
    if (m_oLed.fontInfo.fontSize == 7)
        emit sign_CalcAutoSize(m_oLed);
    CServiceManager* svc = CServiceManager::GetInstance();
    // ledId -1 marks a new strip to add, and any other id edits an existing one. A nonzero result
    // is shown as error text and the dialog stays open.
    const int r = m_oLed.ledId == -1 ? svc->VideoWallAddLED(m_lWallId, m_oLed) : svc->VideoWallEditLED(m_lWallId, m_oLed);
    if (r != 0) {
        showFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    accept();
}
