/*
 * Builds the fisheye panel in code: a head row with the name and a close button, three mount
 * buttons and eleven display-mode buttons made from the kMounts and kModes tables.
 * connectSlotsByName routes clicks to on_..._clicked slots, which call SetFixMode or SetPtzMode.
 * Those restyle the active button, show only the modes that fit the mount, and emit
 * fisheye_fixptzmode with the pane index. SetFixPtzMode repaints from outside without emitting.
 */
#include "video_fisheye_ex.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// value is the code compared against the mount or mode. name is the object name that
// connectSlotsByName matches to an on_<name>_clicked slot.
struct ButtonDef
{
    int value;
    const char* name;
    const char* tip;
    const char* image;   // picture stem under :/pic/fish_eye/
};

// A mount's value is also its index in Form::mountBtns, so the values must stay 0, 1 and 2, each
// used once.
const ButtonDef kMounts[] = {
    {0, "btnCeil", "Ceiling", "ceil"},
    {1, "btnTable", "Desktop", "table"},
    {2, "btnWall", "Wall", "wall"},
};

// In the order of their grid columns 0 to 10.
const ButtonDef kModes[] = {
    {0, "btnOriginal", "Original Image", "original"},
    {2, "btn360_1PTZ", "360\u00b0 Panoramic + 1PTZ", "360+1PTZ"},
    {1, "btn180", "180\u00b0 Panoramic", "2-180"},
    {4, "btnFish_3PTZ", "Fisheye + 3PTZ", "fish+3PTZ"},
    {7, "btnFish_LEFT_4PTZ", "Fisheye + 4PTZ", "fishleft+4PTZ"},
    {3, "btn360_6PTZ", "360\u00b0 Panoramic + 6PTZ", "360+6PTZ"},
    {8, "btnFish_8PTZ", "Fisheye + 8PTZ", "fish+8PTZ"},
    {9, "btnPanorama", "Panoramic", "full_fisheye"},
    {10, "btnPr_3PTZ", "Panoramic + 3PTZ", "full+3PTZ"},
    {11, "btnPr_4PTZ", "Panoramic + 4PTZ", "full+4PTZ"},
    {12, "btnPr_8PTZ", "Panoramic + 8PTZ", "full+8PTZ"},
};

// %1 takes the picture stem, so "ceil" gives ceil_normal.png at rest and ceil_active.png on hover.
QString NormalLook(const char* image)
{
    // The pictures are smaller than the buttons: drawn once, centred, not tiled.
    return QStringLiteral("QPushButton{background-image: url(:/pic/fish_eye/%1_normal.png);border:0px;"
                          "background-repeat: no-repeat;background-position: center;}"
                          "QPushButton:hover{background-image: url(:/pic/fish_eye/%1_active.png);border:0px;}")
        .arg(QString::fromUtf8(image));
}

// This look has no hover rule, so an active button keeps its active picture while hovered.
QString ActiveLook(const char* image)
{
    return QStringLiteral("QPushButton{background-image: url(:/pic/fish_eye/%1_active.png);border:0px;"
                          "background-repeat: no-repeat;background-position: center;}")
        .arg(QString::fromUtf8(image));
}

// The object name has to be set before connectSlotsByName runs; otherwise the button's click slot
// is never connected.
QPushButton* MakeButton(QWidget* parent, const ButtonDef& d)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(d.name));
    b->setToolTip(QString::fromUtf8(d.tip));
    b->setFixedSize(40, 40);
    return b;
}

} // namespace

struct CFisheyeEx::Form
{
    QWidget* widgetHead = nullptr;
    QLabel* labName = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* widget = nullptr;
    QLabel* labMounting = nullptr;
    QPushButton* mountBtns[3] = {};
    QWidget* widget2 = nullptr;
    QLabel* labLine1 = nullptr;
    QLabel* labDisplay = nullptr;
};

CFisheyeEx::CFisheyeEx(QWidget* parent) : QDialog(parent), m_pForm(new Form)
{
    setWindowTitle(tr("Fisheye Mode"));
    resize(546, 180);
    auto* main = new QVBoxLayout(this);
    main->setSpacing(10);
    // Zero top and left margins put the head at the dialog's origin, so the dialog coordinates
    // used in mouseMoveEvent equal head coordinates.
    main->setContentsMargins(0, 0, 0, 10);

    Form& f = *m_pForm;
    f.widgetHead = new QWidget(this);
    f.widgetHead->setObjectName(QStringLiteral("widgetHead"));
    f.widgetHead->setMaximumHeight(18);
    auto* head = new QHBoxLayout(f.widgetHead);
    head->setSpacing(0);
    head->setContentsMargins(0, 0, 0, 0);
    f.labName = new QLabel(f.widgetHead);
    f.labName->setObjectName(QStringLiteral("labName"));
    f.labName->setTextFormat(Qt::PlainText);
    f.btnClose = new QPushButton(f.widgetHead);
    f.btnClose->setObjectName(QStringLiteral("btnClose"));
    f.btnClose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    head->addWidget(f.labName);
    head->addWidget(f.btnClose);
    main->addWidget(f.widgetHead);

    f.widget = new QWidget(this);
    f.widget->setObjectName(QStringLiteral("widget"));
    auto* body = new QVBoxLayout(f.widget);
    body->setSpacing(10);
    body->setContentsMargins(12, 0, 12, 0);
    f.labMounting = new QLabel(tr("Mount"), f.widget);
    f.labMounting->setObjectName(QStringLiteral("lab_mounting"));
    body->addWidget(f.labMounting);
    auto* mountRow = new QHBoxLayout;
    mountRow->setSpacing(8);
    for (const ButtonDef& d : kMounts)
        f.mountBtns[d.value] = MakeButton(f.widget, d);
    // Ceiling, Wall, Desktop
    mountRow->addWidget(f.mountBtns[0]);
    mountRow->addWidget(f.mountBtns[2]);
    mountRow->addWidget(f.mountBtns[1]);
    mountRow->addStretch();
    body->addLayout(mountRow);

    f.widget2 = new QWidget(f.widget);
    f.widget2->setObjectName(QStringLiteral("widget_2"));
    auto* lower = new QVBoxLayout(f.widget2);
    lower->setContentsMargins(0, 0, 0, 0);
    f.labLine1 = new QLabel(f.widget2);
    f.labLine1->setObjectName(QStringLiteral("lab_line1"));
    f.labLine1->setFixedHeight(2);
    f.labDisplay = new QLabel(tr("Display Mode"), f.widget2);
    f.labDisplay->setObjectName(QStringLiteral("lab_display"));
    auto* modeGrid = new QGridLayout;
    modeGrid->setHorizontalSpacing(8);
    // m_pModeBtns[col] always pairs with kModes[col]; every later loop uses the column to reach
    // both the button and its table row.
    for (int col = 0; col < 11; ++col) {
        m_pModeBtns[col] = MakeButton(f.widget2, kModes[col]);
        modeGrid->addWidget(m_pModeBtns[col], 0, col);
    }
    lower->addWidget(f.labLine1);
    lower->addWidget(f.labDisplay);
    lower->addLayout(modeGrid);
    body->addWidget(f.widget2);
    main->addWidget(f.widget);

    // This must run after every named button exists and before the renames below. The close button
    // is connected under the name btnClose, so a rename moved above this line would lose that
    // connection.
    QMetaObject::connectSlotsByName(this);

    // A frameless tool window kept on top; the window manager still places it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("PopWindBackgroud"));
    f.widgetHead->setObjectName(QStringLiteral("PopWindTitle"));
    f.btnClose->setObjectName(QStringLiteral("CloseBtn4"));
    f.labLine1->setObjectName(QStringLiteral("SpilitLabel"));
    InitButtonStyles();
}

CFisheyeEx::~CFisheyeEx()
{
    for (QPushButton*& b : m_pModeBtns)
        b = nullptr;
    delete m_pForm;
}

void CFisheyeEx::UpdateFixModeButtons(int fixMode)
{
    for (const ButtonDef& d : kMounts)
        m_pForm->mountBtns[d.value]->setStyleSheet(d.value == fixMode ? ActiveLook(d.image) : NormalLook(d.image));
}

// Two passes: the first returns only the previously highlighted mode (m_nHighlight) to normal, and
// the second activates ptzMode. Mode values are not column numbers (column 1 holds 2, column 2
// holds 1, and 5 and 6 have no button), so both passes search by value.
void CFisheyeEx::UpdatePtzModeButtons(int ptzMode)
{
    for (int col = 0; col < 11; ++col)
        if (kModes[col].value == m_nHighlight)
            m_pModeBtns[col]->setStyleSheet(NormalLook(kModes[col].image));
    for (int col = 0; col < 11; ++col)
        if (kModes[col].value == ptzMode)
            m_pModeBtns[col]->setStyleSheet(ActiveLook(kModes[col].image));
    m_nHighlight = ptzMode;
}

// Column 0, the original image, is never hidden. Mounts 0 and 1 add columns 1 to 6, mount 2 adds
// columns 7 to 10, and adjustSize refits the dialog to the buttons left visible.
void CFisheyeEx::ShowPtzModeButtons(int fixMode)
{
    for (int col = 1; col < 11; ++col)
        m_pModeBtns[col]->hide();
    if (fixMode == 0 || fixMode == 1) {
        for (int col = 1; col <= 6; ++col)
            m_pModeBtns[col]->show();
    } else if (fixMode == 2) {
        for (int col = 7; col <= 10; ++col)
            m_pModeBtns[col]->show();
    }
    adjustSize();
}

void CFisheyeEx::InitButtonStyles()
{
    for (const ButtonDef& d : kMounts)
        m_pForm->mountBtns[d.value]->setStyleSheet(d.value == 0 ? ActiveLook(d.image) : NormalLook(d.image));
    for (int col = 0; col < 11; ++col)
        m_pModeBtns[col]->setStyleSheet(col == 0 ? ActiveLook(kModes[col].image) : NormalLook(kModes[col].image));
    ShowPtzModeButtons(0);
}

void CFisheyeEx::SetFixPtzMode(int fixMode, int ptzMode)
{
    // Taken as they come: an unlisted mount offers only the undewarped button, a mode without a
    // button leaves no mode button active.
    m_nFixMode = fixMode;
    m_nPtzMode = ptzMode;
    UpdateFixModeButtons(fixMode);
    UpdatePtzModeButtons(ptzMode);
    ShowPtzModeButtons(fixMode);
}

void CFisheyeEx::SetPaneInfo(int pane, const QString& name)
{
    m_nPaneId = pane;
    m_strChnName = name;
    m_pForm->labName->setText(name);
}

void CFisheyeEx::GetFixPtzMode(int& fixMode, int& ptzMode) const
{
    fixMode = m_nFixMode;
    ptzMode = m_nPtzMode;
}

// Clicking the current mount emits nothing. A new mount resets the mode to 0, the one mode button
// shown for every mount, and the signal's last argument is false.
void CFisheyeEx::SetFixMode(int fixMode)
{
    if (fixMode == m_nFixMode)
        return;
    m_nFixMode = fixMode;
    m_nPtzMode = 0;
    UpdateFixModeButtons(fixMode);
    UpdatePtzModeButtons(0);
    ShowPtzModeButtons(fixMode);
    emit fisheye_fixptzmode(m_nPaneId, FISHEYE_FIX_MODE_E(fixMode), FISHEYE_PTZ_MODE_E(0), false);
}

// The last signal argument is true for any mode but 0: false for Original, true for 180.
void CFisheyeEx::SetPtzMode(int ptzMode)
{
    if (ptzMode == m_nPtzMode)
        return;
    m_nPtzMode = ptzMode;
    UpdatePtzModeButtons(ptzMode);
    emit fisheye_fixptzmode(m_nPaneId, FISHEYE_FIX_MODE_E(m_nFixMode), FISHEYE_PTZ_MODE_E(ptzMode), ptzMode != 0);
}

// Each slot's number must equal its button's value in kMounts or kModes, or the highlight lands on
// the wrong button.
void CFisheyeEx::on_btnCeil_clicked() { SetFixMode(0); }
void CFisheyeEx::on_btnTable_clicked() { SetFixMode(1); }
void CFisheyeEx::on_btnWall_clicked() { SetFixMode(2); }
void CFisheyeEx::on_btnOriginal_clicked() { SetPtzMode(0); }
void CFisheyeEx::on_btn180_clicked() { SetPtzMode(1); }
void CFisheyeEx::on_btn360_1PTZ_clicked() { SetPtzMode(2); }
void CFisheyeEx::on_btn360_6PTZ_clicked() { SetPtzMode(3); }
void CFisheyeEx::on_btnFish_3PTZ_clicked() { SetPtzMode(4); }
void CFisheyeEx::on_btnFish_LEFT_4PTZ_clicked() { SetPtzMode(7); }
void CFisheyeEx::on_btnFish_8PTZ_clicked() { SetPtzMode(8); }
void CFisheyeEx::on_btnPanorama_clicked() { SetPtzMode(9); }
void CFisheyeEx::on_btnPr_3PTZ_clicked() { SetPtzMode(10); }
void CFisheyeEx::on_btnPr_4PTZ_clicked() { SetPtzMode(11); }
void CFisheyeEx::on_btnPr_8PTZ_clicked() { SetPtzMode(12); }

void CFisheyeEx::on_btnClose_clicked()
{
    m_bOpen = false;
    hide();
}

void CFisheyeEx::mousePressEvent(QMouseEvent* event)
{
    m_ptPress = event->localPos().toPoint();
    QDialog::mousePressEvent(event);
}

void CFisheyeEx::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const int headW = m_pForm->widgetHead->width();
        const int headH = m_pForm->widgetHead->height();
        const int closeW = m_pForm->btnClose->width();
        // Drags only from a press inside the head and left of the close button. With a head 500
        // wide and 18 high and a close button 20 wide, x must be 1 to 479 and y 1 to 17. The (0,
        // 0) stored on release fails this test.
        if (m_ptPress.x() > 0 && m_ptPress.x() < headW - closeW && m_ptPress.y() > 0 && m_ptPress.y() < headH)
            move(event->globalPos() - m_ptPress);
    }
    QDialog::mouseMoveEvent(event);
}

void CFisheyeEx::mouseReleaseEvent(QMouseEvent* event)
{
    m_ptPress = QPoint(0, 0);
    QDialog::mouseReleaseEvent(event);
}
