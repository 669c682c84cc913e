/*
 * Builds the live page's control bar as one row of buttons and divider labels inside a frame, then
 * gives the buttons their style names and tool tips. Pause and Resume take turns in one slot,
 * tracked by m_bPaused, which UpdateSeqButtons can also set from outside. The layout chooser popup
 * is made on first need, placed above the layout button and hidden when the bar hides. Its loss of
 * activation is timed through an event filter, so the click that caused that loss does not reopen
 * it.
 */
#include "live_play_ctrl.h"
#include "video_playctrl_layout.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QHideEvent>

void Ui::LivePlayCtrl::setupUi(QWidget* bar)
{
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("LivePlayCtrl"));
    bar->resize(824, 42);
    bar->setWindowTitle(QString());
    horizontalLayout = new QHBoxLayout(bar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setSpacing(0);
    frame = new QFrame(bar);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(42);
    horizontalLayout->addWidget(frame);
    horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(2, 0, 2, 0);

    // Each button is parented to the frame and added to the row in call order, so the calls below
    // fix the left-to-right order; NoFocus stops a click from taking keyboard focus.
    auto makeButton = [this](const char* name) {
        auto* b = new QPushButton(frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        horizontalLayout_2->addWidget(b);
        return b;
    };
    auto makeDivider = [this](const char* name) {
        auto* l = new QLabel(frame);
        l->setObjectName(QString::fromLatin1(name));
        horizontalLayout_2->addWidget(l);
        return l;
    };
    // The two expanding spacers share the free width, which keeps the Pause, Resume, Previous and
    // Next group between the left buttons and the full-screen button.
    auto addSpacer = [this]() {
        horizontalLayout_2->addItem(new QSpacerItem(108, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
    };
    btnLayout = makeButton("btnLayout");
    btnSaveAs = makeButton("btnSaveAs");
    divider = makeDivider("divider");
    btnStop = makeButton("btnStop");
    divider_1 = makeDivider("divider_1");
    btnSnapAll = makeButton("btnSnapAll");
    addSpacer();
    divider_2 = makeDivider("divider_2");
    btnPause = makeButton("btnPause");
    btnResume = makeButton("btnResume");
    divider_3 = makeDivider("divider_3");
    btnPrev = makeButton("btnPrev");
    btnNext = makeButton("btnNext");
    divider_4 = makeDivider("divider_4");
    addSpacer();
    divider_5 = makeDivider("divider_5");
    btnFull = makeButton("btnFull");
    // Connects the on_<name>_clicked slots by the names given above (btnLayout, btnPause,
    // btnResume), so it must stay after every makeButton call.
    QMetaObject::connectSlotsByName(bar);
}

LivePlayCtrl::LivePlayCtrl(QWidget* parent) : QWidget(parent), ui(new Ui::LivePlayCtrl)
{
    ui->setupUi(this);
    const struct
    {
        QPushButton* button;
        const char* name;
        QString tip;
    } buttons[] = {
        {ui->btnLayout, "btnLayout", tr("Layout")},
        {ui->btnSaveAs, "SaveViewAs", tr("Save View")},
        {ui->btnStop, "CloseAll", tr("Close All Windows")},
        {ui->btnSnapAll, "SnapAll", tr("Snapshot All")},
        {ui->btnPause, "Pause", tr("Pause")},
        {ui->btnResume, "Resume", tr("Resume")},
        {ui->btnPrev, "Previous", tr("Previous")},
        {ui->btnNext, "Next", tr("Next")},
        {ui->btnFull, "btnFullScreen", tr("Full Screen")},
    };
    // The new names are set after setupUi has already made its name-based connections, so
    // on_btnPause_clicked and on_btnResume_clicked stay connected although their buttons are now
    // named Pause and Resume; a later connectSlotsByName would not find them.
    for (const auto& b : buttons) {
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setToolTip(b.tip);
    }
    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    for (QLabel* d : {ui->divider, ui->divider_1, ui->divider_2, ui->divider_3, ui->divider_4, ui->divider_5})
        d->setObjectName(QStringLiteral("PlayCtrlDivider"));
    ui->btnFull->setCheckable(true);

    m_bPaused = false;
    ui->btnPause->show();
    ui->btnResume->hide();
    SetFullScreen(false);
}

LivePlayCtrl::~LivePlayCtrl()
{
    delete m_pLayout;
    delete ui;
}

// Creates the chooser once and caches it in m_pLayout, casting away const so a const getter can
// fill the cache; it starts hidden, sends its events through eventFilter, and its OnClickLayout
// signal is relayed as layout_chosen.
PlayCtrlLayout* LivePlayCtrl::LayoutChooser() const
{
    if (!m_pLayout) {
        auto* self = const_cast<LivePlayCtrl*>(this);
        self->m_pLayout = new PlayCtrlLayout(self);
        m_pLayout->hide();
        m_pLayout->installEventFilter(self);
        connect(m_pLayout, &PlayCtrlLayout::OnClickLayout, self, &LivePlayCtrl::layout_chosen);
    }
    return m_pLayout;
}

bool LivePlayCtrl::IsLayoutChooserOpen() const
{
    return m_pLayout && m_pLayout->isVisible();
}

void LivePlayCtrl::SetFullScreen(bool full)
{
    ui->btnFull->setChecked(full);
    ui->btnFull->setToolTip(full ? tr("Exit Full Screen") : tr("Full Screen"));
}

void LivePlayCtrl::UpdateSeqButtons(bool enabled, bool paused)
{
    for (QPushButton* b : {ui->btnNext, ui->btnPrev, ui->btnPause, ui->btnResume})
        b->setEnabled(enabled);
    m_bPaused = paused;
    ui->btnResume->setVisible(paused);
    ui->btnPause->setVisible(!paused);
}

void LivePlayCtrl::hideEvent(QHideEvent* event)
{
    if (m_pLayout)
        m_pLayout->hide();
    QWidget::hideEvent(event);
}

// Notes the time only when the open chooser loses activation; the event is always passed on, so
// nothing is filtered out.
bool LivePlayCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pLayout && event->type() == QEvent::WindowDeactivate && m_pLayout->isVisible())
        m_chooserDeactivated.start();
    return QWidget::eventFilter(watched, event);
}

void LivePlayCtrl::on_btnLayout_clicked()
{
    LayoutChooser();
    if (m_pLayout->isVisible()) {
        m_pLayout->hide();
        return;
    }
    // Example: the chooser lost activation 120 ms before this click, so justClosed is true and the
    // click is swallowed. Because the timer is invalidated first, only that one click is swallowed
    // and the next click opens the chooser.
    const bool justClosed = m_chooserDeactivated.isValid() && m_chooserDeactivated.elapsed() < 300;
    m_chooserDeactivated.invalidate();
    if (justClosed)
        return;   // this click took the activation from the open chooser: it closes it

    // Aligns the chooser's left edge with the button and puts its bottom 5 pixels above the
    // button: a button at global y 900 and a 200-pixel chooser give a top at 695.
    const QPoint corner = ui->btnLayout->mapToGlobal(QPoint(0, 0));
    m_pLayout->move(corner.x(), corner.y() - m_pLayout->height() - 5);
    m_pLayout->show();
    m_pLayout->raise();
}

// Only the bar's own state changes here: m_bPaused is set and Resume takes the place of Pause;
// on_btnResume_clicked does the reverse.
void LivePlayCtrl::on_btnPause_clicked()
{
    m_bPaused = true;
    ui->btnPause->hide();
    ui->btnResume->show();
}

void LivePlayCtrl::on_btnResume_clicked()
{
    m_bPaused = false;
    ui->btnPause->show();
    ui->btnResume->hide();
}
