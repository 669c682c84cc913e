/*
 * Builds the channel panel of the map page: a row of three checkable kind buttons in an exclusive
 * group, above a MapChnPanel. A click on any of them maps the checked button to a list of channel
 * types and a mask. The pair goes to the panel's SetFilter, and the list is also sent out through
 * filter_map. Only the video button is visible. The constructor and every showEvent force the
 * video choice again, so each show starts from the video filter.
 */
#include "map_treewdt.h"
#include "map_chnpanel.h"
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {
// One mask per kind button. Each is handed unchanged to MapChnPanel::SetFilter, and no bits are
// read here.
constexpr int kVideoMask = 0x9D17;
constexpr int kAlarmMask = 0x3FFF;
constexpr int kDoorMask = 0x2040;

// The object name given here is later replaced by btnBigIcon in the constructor's loop.
QPushButton* kindButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    return b;
}
} // namespace

MapTreeWdt::MapTreeWdt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapTreeWdt"));
    resize(334, 434);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_frame);
    auto* box = new QVBoxLayout(m_frame);
    box->setObjectName(QStringLiteral("verticalLayout"));
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    m_frameBtn = new QFrame(m_frame);
    auto* row = new QHBoxLayout(m_frameBtn);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(1, 1, 1, 0);
    m_btnVideo = kindButton(m_frameBtn, "btnVideo", tr("Video"));
    m_btnAlarm = kindButton(m_frameBtn, "btnAlarm", tr("Alarm Input"));
    m_btnDoor = kindButton(m_frameBtn, "btnDoor", tr("Door Access Control"));
    row->addWidget(m_btnVideo);
    row->addWidget(m_btnAlarm);
    row->addWidget(m_btnDoor);
    box->addWidget(m_frameBtn);
    m_tree = new MapChnPanel(m_frame);
    box->addWidget(m_tree, 1);

    const struct
    {
        QPushButton* button;
        const char* icon;
    } kinds[] = {{m_btnVideo, ":/pic/tree_node/chn_video.png"},
                 {m_btnAlarm, ":/pic/tree_node/chn_switch.png"},
                 {m_btnDoor, ":/pic/tree_node/chn_da_door.png"}};
    // All three buttons end up with the same object name, btnBigIcon, which overwrites the names
    // that kindButton gave them.
    for (const auto& k : kinds) {
        k.button->setCheckable(true);
        k.button->setObjectName(QStringLiteral("btnBigIcon"));
        k.button->setIcon(QIcon(QLatin1String(k.icon)));
    }
    m_frame->setObjectName(QStringLiteral("PanelBackgroud"));
    m_frameBtn->setObjectName(QStringLiteral("PanelCtrl"));

    // The group has no parent, so the destructor deletes it. Exclusive mode keeps at most one kind
    // checked, and onButtonClicked relies on that when it tests the buttons in turn.
    m_group = new QButtonGroup;
    m_group->setExclusive(true);
    m_group->addButton(m_btnAlarm);
    m_group->addButton(m_btnDoor);
    m_group->addButton(m_btnVideo);
    // The buttons were added without explicit ids, so Qt gives them automatic negative ids.
    // onButtonClicked ignores the id and reads the check states instead.
    connect(m_group, &QButtonGroup::idClicked, this, &MapTreeWdt::onButtonClicked);
    m_btnVideo->setChecked(true);
    // With these two hidden, the only kind a user can pick from this row is video.
    m_btnAlarm->hide();
    m_btnDoor->hide();
    // Applies the video filter once at construction, so the panel and any listener connected by
    // now start filtered.
    onButtonClicked(0);
}

MapTreeWdt::~MapTreeWdt()
{
    delete m_group;
}

void MapTreeWdt::onButtonClicked(int)
{
    // Alarm is tested before door. Video is the fallback, which also covers the case where nothing
    // is checked. Alarm covers two channel types: alarm inputs and alarm points.
    QList<CHN_TYPE_E> kinds;
    int mask = kVideoMask;
    if (m_btnAlarm->isChecked()) {
        kinds << CHANNEL_TYPE_ALARM_IN << CHANNEL_TYPE_ALARM_POINT;
        mask = kAlarmMask;
    } else if (m_btnDoor->isChecked()) {
        kinds << CHANNEL_TYPE_DOOR;
        mask = kDoorMask;
    } else {
        kinds << CHANNEL_TYPE_VIDEO;
    }
    m_tree->SetFilter(mask, kinds);
    emit filter_map(kinds);
}

// Every show resets the choice to video and re-sends the filter, whatever kind was chosen before
// the widget was hidden.
void MapTreeWdt::showEvent(QShowEvent* event)
{
    m_btnVideo->setChecked(true);
    QList<CHN_TYPE_E> kinds{CHANNEL_TYPE_VIDEO};
    m_tree->SetFilter(kVideoMask, kinds);
    emit filter_map(kinds);
    QWidget::showEvent(event);
}

void MapTreeWdt::SetDragEnable(bool enable)
{
    // The flag only mirrors the panel's setting for DragEnabled; the panel does the actual
    // enabling.
    m_dragEnabled = enable;
    m_tree->SetDragEnable(enable);
}
