/*
 * Holds the module tables indexed by PAGE_BTN_E, the page-title table indexed by TAB_PAGE_E, and
 * lookups that translate them in the ModuleBtn context at call time, so texts follow the current
 * language. The static helpers build the shared style sheet, the drag picture and the rounded
 * background used by both tile kinds. The ModuleBtn constructor lays out an 80 by 80 icon beside a
 * name and a description, then fills them from the tables.
 */
#include "shell_module_btn.h"
#include "shell_fitted_label.h"
#include "common_log.h"
#include "shell_drag_runner.h"
#include <QApplication>
#include <QDrag>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Each entry is a complete url(...) value for border-image; entry 0, the home page, is empty.
const char* const kIcons[PAGE_BTN_COUNT] = {
    "",
    "url(:/pic/control_panel/live.png)",
    "url(:/pic/control_panel/playback.png)",
    "url(:/pic/control_panel/map.png)",
    "url(:/pic/control_panel/wall.png)",
    "url(:/pic/control_panel/view.png)",
    "url(:/pic/control_panel/alarmcfg.png)",
    "url(:/pic/control_panel/alarmrcd.png)",
    "url(:/pic/control_panel/syscfg.png)",
    "url(:/pic/control_panel/patrol.png)",
    "url(:/pic/control_panel/intercom.png)",
    "url(:/pic/control_panel/people_counting.png)",
    "url(:/pic/control_panel/device.png)",
    "url(:/pic/control_panel/user.png)",
    "url(:/pic/control_panel/recplan.png)",
    "url(:/pic/control_panel/log.png)",
};

// QT_TRANSLATE_NOOP only marks these for extraction; GetBtnName translates them when called.
const char* const kNames[PAGE_BTN_COUNT] = {
    QT_TRANSLATE_NOOP("ModuleBtn", "Control Panel"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Playback"),
    QT_TRANSLATE_NOOP("ModuleBtn", "E-map"),
    QT_TRANSLATE_NOOP("ModuleBtn", "KT Video Wall"),
    QT_TRANSLATE_NOOP("ModuleBtn", "View"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Configuration"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Records"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Client Configuration"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Sequence Resource"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Audio"),
    QT_TRANSLATE_NOOP("ModuleBtn", "People Counting"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Device Management"),
    QT_TRANSLATE_NOOP("ModuleBtn", "User Management"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Recording Schedule"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Operation Log"),
};

const char* const kDescs[PAGE_BTN_COUNT] = {
    "",
    QT_TRANSLATE_NOOP("ModuleBtn", "View live video and manage live view."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Search for and play back recordings."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit and delete e-maps."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Use and configure the video wall."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit and delete views."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Configure arming schedules and actions to trigger."),
    QT_TRANSLATE_NOOP("ModuleBtn", "View alarms in real time when any exception occurs."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Configure PC client system parameters."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit and delete sequence resource."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Two-way audio with a device."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Count people that entered/left during a certain period."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit, delete and configure devices."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Add, edit, delete and configure PC client user rights."),
    QT_TRANSLATE_NOOP("ModuleBtn", "Configure recording schedules."),
    QT_TRANSLATE_NOOP("ModuleBtn", "View and export user operation logs."),
};

// Eighteen page titles, 0 to 17. Entries 1 to 4 share one text whose %1 GetPageName fills with the
// page number.
const char* const kPages[18] = {
    QT_TRANSLATE_NOOP("ModuleBtn", "Control Panel"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Live View(%1)"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Playback"),
    QT_TRANSLATE_NOOP("ModuleBtn", "E-map"),
    QT_TRANSLATE_NOOP("ModuleBtn", "KT Video Wall"),
    QT_TRANSLATE_NOOP("ModuleBtn", "View"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Configuration"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Alarm Records"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Sequence Resource"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Audio"),
    QT_TRANSLATE_NOOP("ModuleBtn", "People Counting"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Device Management"),
    QT_TRANSLATE_NOOP("ModuleBtn", "User Management"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Recording Schedule"),
    QT_TRANSLATE_NOOP("ModuleBtn", "Operation Log"),
};

// Logs and rejects ids outside 0 to 15 before any table is indexed.
bool validBtn(int id)
{
    if (id >= 0 && id < PAGE_BTN_COUNT)
        return true;
    QV_LOG(3, QString("Invalid model btn [%1]").arg(id));
    return false;
}

} // namespace

QString ModuleBtn::GetBtnIcon(PAGE_BTN_E id)
{
    return validBtn(id) ? QString::fromLatin1(kIcons[id]) : QString();
}

QString ModuleBtn::GetBtnName(PAGE_BTN_E id)
{
    return validBtn(id) ? QCoreApplication::translate("ModuleBtn", kNames[id]) : QString();
}

QString ModuleBtn::GetBtnDesc(PAGE_BTN_E id)
{
    if (!validBtn(id))
        return QString();
    // The home module has no description, so its empty entry is never passed to translate.
    return id == PAGE_BTN_HOME ? QString() : QCoreApplication::translate("ModuleBtn", kDescs[id]);
}

QString ModuleBtn::GetPageName(TAB_PAGE_E id)
{
    const int n = id;
    // Only 0 to 17 index kPages; anything else is logged and gives an empty title.
    if (n < 0 || n > 17) {
        QV_LOG(3, QString("Invalid page [%1]").arg(n));
        return QString();
    }
    const QString text = QCoreApplication::translate("ModuleBtn", kPages[n]);
    // Page 3 gives Live View(3). Page 5, Playback, has no %1 and is returned as translated.
    return (n >= 1 && n <= 4) ? text.arg(n) : text;
}

QString ModuleBtn::ButtonStyle(const QString& icon)
{
    // The three rules are joined with runs of 37 spaces. The icon value goes into the border-image
    // of the child named icon, and the labels are matched by the object names name and desc.
    const QString gap(37, QLatin1Char(' '));
    return QStringLiteral("QLabel#name{font-weight:bold; color: #ffffff;}") + gap +
           QStringLiteral("QLabel#desc{color: #ffffff;}") + gap +
           QStringLiteral("QPushButton #icon{border-image: %1;}").arg(icon);
}

QPixmap ModuleBtn::DragPixmap(QWidget* icon)
{
    // grab renders the widget as it looks now; halving an 80 by 80 icon frame gives a 40 by 40
    // picture.
    const QPixmap pic = icon->grab();
    return pic.scaled(pic.width() / 2, pic.height() / 2, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void ModuleBtn::PaintRounded(QWidget* w, const QColor& colour, int r)
{
    const int width = w->width();
    const int height = w->height();
    // A zero-sized widget paints nothing, which also keeps the divisions below from dividing by
    // zero.
    if (width <= 0 || height <= 0)
        return;
    int rx = r;
    int ry = r;
    // With Qt::RelativeSize the radii are percentages of half the width and half the height, so
    // the radius along the longer side is scaled by the side ratio in integer arithmetic. A 250 by
    // 120 tile with r 4 gets rx 4*120/250 = 1 and ry 4. A 96 by 100 tile with r 8 gets rx 8 and ry
    // 8*96/100 = 7.
    if (width > height)
        rx = r * height / width;
    else
        ry = r * width / height;
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), rx, ry, Qt::RelativeSize);
    p.fillPath(path, colour);
}

ModuleBtn::ModuleBtn(PAGE_BTN_E id, QWidget* parent)
    : ModuleTile(id, 4, parent)
{
    setObjectName("ModuleBtn");
    resize(250, 120);
    setMinimumSize(240, 120);
    setMaximumSize(400, 120);
    auto* row = new QHBoxLayout(this);
    row->setObjectName("horizontalLayout");
    row->setSpacing(10);
    row->setContentsMargins(16, 16, 16, 16);
    m_icon = new QFrame(this);
    m_icon->setObjectName("icon");
    m_icon->setFixedSize(80, 80);
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_icon);
    auto* col = new QVBoxLayout;
    col->setObjectName("verticalLayout");
    col->setSpacing(10);
    m_name = new QLabel(this);
    m_name->setObjectName("name");
    m_name->setFixedHeight(20);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_name->setTextFormat(Qt::PlainText);
    // A description longer than the tile has room for ends with an ellipsis.
    m_desc = new FittedLabel(this);
    m_desc->setObjectName("desc");
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    col->addWidget(m_name, 1);
    col->addWidget(m_desc, 3);
    row->addLayout(col);

    m_style = ButtonStyle(GetBtnIcon(id));
    setStyleSheet(m_style);
    m_name->setText(GetBtnName(id));
    m_desc->setText(GetBtnDesc(id));
    // Normal, hover and pressed colours in the order of m_colours; hover and pressed use the same
    // colour.
    m_colours[0] = QColor("#31425B");
    m_colours[1] = QColor(37, 104, 204, 230);
    m_colours[2] = QColor(37, 104, 204, 230);
}

ModuleBtn::~ModuleBtn() = default;

