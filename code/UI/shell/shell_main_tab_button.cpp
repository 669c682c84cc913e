/*
 * Implements a module tab drawn from three frames: a left junction, a middle holding the title and
 * close button, and a right junction. Its look depends on a state code (0 none, 1 hover, 2
 * selected, 3 unselected) for itself and its visible neighbours, read from the container.
 * UpdateStyle turns those codes into style sheets and caches what it applied. Hover changes
 * restyle the tab and both neighbours. A press emits clicked, a horizontal drag moves the tab and
 * ends in drag_completed, and pulling it out vertically emits drag_start.
 */
#include "shell_main_tab_button.h"
#include "common_log.h"
#include "shell_custom_tab_widget.h"
#include "shell_module_btn.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QString closeStyle(const char* picture)
{
    // Close-button style for a given base picture; both states share the same hover picture.
    return QStringLiteral("QPushButton{min-width:13px;max-width:13px;min-height:13px;max-height:13px;"
                          "background-image:url(%1);border:0px;}"
                          "QPushButton:hover{background-image:url(:/pic/tab/maintab_close_hover.png);}")
        .arg(QLatin1String(picture));
}

} // namespace

MainTabButton::MainTabButton(TAB_PAGE_E id, QWidget* parent)
    : QWidget(parent), m_id(id)
{
    setObjectName("MainTabButton");
    resize(152, 27);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_left = new QFrame(this);
    m_left->setObjectName("left");
    m_left->setFixedSize(20, 27);
    m_left->setLineWidth(0);
    m_middle = new QFrame(this);
    m_middle->setObjectName("middle");
    m_middle->setMinimumWidth(112);
    m_middle->setFrameShape(QFrame::NoFrame);
    m_middle->setFrameShadow(QFrame::Plain);
    m_middle->setLineWidth(0);
    m_right = new QFrame(this);
    m_right->setObjectName("right");
    m_right->setFixedSize(20, 27);
    m_right->setLineWidth(0);
    row->addWidget(m_left);
    row->addWidget(m_middle);
    row->addWidget(m_right);

    auto* mid = new QHBoxLayout(m_middle);
    mid->setSpacing(0);
    mid->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout;
    inner->setSpacing(0);
    inner->setContentsMargins(10, 0, 10, 0);
    m_label = new QLabel(m_middle);
    m_label->setObjectName("label");
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    inner->addWidget(m_label);
    mid->addLayout(inner);
    m_btnClose = new QPushButton(m_middle);
    m_btnClose->setObjectName("btnClose");
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    mid->addWidget(m_btnClose);

    m_label->setText(ModuleBtn::GetPageName(id));
    // Tab 0 has no close button, so it never emits closeClicked.
    if (id == 0)
        m_btnClose->hide();
    else
        connect(m_btnClose, &QPushButton::clicked, this, &MainTabButton::OnClose);
}

void MainTabButton::OnClose()
{
    emit closeClicked(m_id);
}

// Gives 0 without a container or tab, and 2 for the container's current tab. Otherwise it gives 1
// or 3 depending on the hover flag of the tab asked about, which need not be this one.
int MainTabButton::StateOf(MainTabButton* tab) const
{
    if (!m_container || !tab)
        return 0;
    if (m_container->GetTabButton(m_container->GetCurrentTab()) == tab)
        return 2;
    return tab->m_hovered ? 1 : 3;
}

int MainTabButton::GetTabState(MainTabButton* tab)
{
    if (!m_container) {
        QV_LOG(4, "pContainer is null");
        return 0;
    }
    return StateOf(tab);
}

// Junction picture between two state codes, named through the words table: (2, 3) gives
// maintab_sel_unsel.png. Out-of-range codes and equal pairs give an empty style, except (3, 3),
// two unselected tabs side by side.
QString MainTabButton::JunctionStyle(int left, int right)
{
    static const char* const words[4] = {"null", "hover", "sel", "unsel"};
    if (left < 0 || left > 3 || right < 0 || right > 3 || left == right) {
        if (!(left == 3 && right == 3))
            return QString();
    }
    return QStringLiteral("QFrame{background-image:url(:/pic/tab/maintab_%1_%2.png);}")
        .arg(QLatin1String(words[left]), QLatin1String(words[right]));
}

void MainTabButton::UpdateStyle()
{
    if (!m_container) {
        QV_LOG(3, "pContainer is null");
        return;
    }
    const QList<MainTabButton*>& tabs = m_container->VisibleTabs();
    const int index = tabs.indexOf(this);
    // A neighbour past either end counts as 0, so the first tab's left junction uses the null
    // picture. A tab missing from the visible list gets 0 on both sides.
    const int left = index > 0 ? StateOf(tabs.at(index - 1)) : 0;
    const int self = StateOf(this);
    const int right = (index >= 0 && index + 1 < tabs.size()) ? StateOf(tabs.at(index + 1)) : 0;

    // Only the first visible tab shows its own left junction; for every other tab, the previous
    // tab's right junction fills the join.
    if (index == 0) {
        m_left->show();
        // Sheets are reset only when a state they depend on differs from the m_applied values.
        if (left != m_appliedLeft || self != m_appliedSelf)
            m_left->setStyleSheet(JunctionStyle(left, self));
    } else {
        m_left->hide();
    }
    if (self != m_appliedSelf) {
        const char* mid = self == 2 ? ":/pic/tab/maintab_mid_sel.png"
                                    : (self == 1 ? ":/pic/tab/maintab_mid_hover.png" : ":/pic/tab/maintab_mid_unsel.png");
        m_middle->setStyleSheet(
            QStringLiteral("QFrame{background-image:url(%1);}QLabel{color:#ffffff;}").arg(QLatin1String(mid)));
        m_btnClose->setStyleSheet(closeStyle(self == 2 ? ":/pic/tab/maintab_close_sel.png"
                                                       : ":/pic/tab/maintab_close_unsel.png"));
    }
    if (self != m_appliedSelf || right != m_appliedRight)
        m_right->setStyleSheet(JunctionStyle(self, right));
    // Recorded after every pass so the next call can skip unchanged sheets.
    m_appliedLeft = left;
    m_appliedSelf = self;
    m_appliedRight = right;
    adjustSize();
}

void MainTabButton::SetHover(bool hover)
{
    m_hovered = hover;
    UpdateStyle();
    if (!m_container) {
        QV_LOG(3, "pContainer is null");
        return;
    }
    // Neighbours are restyled too, because their junction pictures include this tab's state.
    const QList<MainTabButton*>& tabs = m_container->VisibleTabs();
    const int index = tabs.indexOf(this);
    if (index > 0)
        tabs.at(index - 1)->UpdateStyle();
    if (index >= 0 && index + 1 < tabs.size())
        tabs.at(index + 1)->UpdateStyle();
}

void MainTabButton::mousePressEvent(QMouseEvent* e)
{
    // Raised so a dragged tab draws above its neighbours. clicked is emitted on every press,
    // before any drag.
    raise();
    m_pressPoint = e->pos();
    emit clicked(m_id);
}

void MainTabButton::mouseMoveEvent(QMouseEvent* e)
{
    // Tab 0 cannot be dragged. The tab follows the pointer horizontally: with the press at local x
    // 30 and the pointer now at 45, it moves 15 pixels right.
    if (!(e->buttons() & Qt::LeftButton) || m_id == 0)
        return;
    move(x() + e->pos().x() - m_pressPoint.x(), y());
    m_dragging = true;
    const int py = e->pos().y();
    const QRect g = geometry();
    // When the pointer's y lies above the top or below the bottom of geometry(), the move turns
    // into drag_start.
    if (py > g.bottom() || py < g.top()) {
        m_dragging = false; // the release after a drag-out reorders nothing
        emit drag_start(m_id);
    }
}

void MainTabButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Reports the pointer's x in parent coordinates: a tab at x 300 released at local x 40 gives
    // 340.
    emit drag_completed(x() + e->pos().x());
}

void MainTabButton::enterEvent(QEvent*)
{
    SetHover(true);
}

void MainTabButton::leaveEvent(QEvent*)
{
    SetHover(false);
}
