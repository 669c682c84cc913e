/*
 * Translucent overlay that covers its parent with a centred progress panel and a Stop button.
 * While shown, it watches the parent, follows the parent's size and swallows the parent's close
 * events. The Stop button and the title's close button both emit stop_search, and SetProgress
 * moves the bar. The overlay starts hidden and takes the parent's size each time it is shown.
 */
#include "passenger_progress.h"
#include "widget_title.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QShowEvent>

// A fixed 350x180 panel is centred by expanding spacers on all four sides. It holds a 30-pixel
// title, a 100-pixel progress row and a 50-pixel row with the Stop button at the right.
void Ui::PassengerProgress::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("PassengerProgress"));
    w->resize(567, 380);
    w->setMinimumWidth(400);
    w->setWindowTitle(QString());
    verticalLayout_3 = new QVBoxLayout(w);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_3->addLayout(verticalLayout_2);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    verticalLayout_2->addLayout(horizontalLayout_4);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget_progress = new QWidget(w);
    widget_progress->setObjectName(QStringLiteral("widget_progress"));
    widget_progress->setFixedSize(350, 180);
    widget_progress->setAttribute(Qt::WA_StyledBackground, true);
    horizontalLayout_4->addWidget(widget_progress);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout = new QVBoxLayout(widget_progress);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    widgetTitle = new WidgetTitle(widget_progress);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    widgetTitle->setFixedHeight(30);
    verticalLayout->addWidget(widgetTitle);
    frame_progress = new QFrame(widget_progress);
    frame_progress->setObjectName(QStringLiteral("frame_progress"));
    frame_progress->setFixedHeight(100);
    horizontalLayout_3 = new QHBoxLayout(frame_progress);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(40, 40, 50, 40);
    progressSearch = new QProgressBar(frame_progress);
    progressSearch->setObjectName(QStringLiteral("progressSearch"));
    progressSearch->setValue(0);
    progressSearch->setTextVisible(true);
    progressSearch->setAlignment(Qt::AlignCenter);
    horizontalLayout_3->addWidget(progressSearch);
    verticalLayout->addWidget(frame_progress);
    frame_stop = new QFrame(widget_progress);
    frame_stop->setObjectName(QStringLiteral("frame_stop"));
    frame_stop->setFixedHeight(50);
    horizontalLayout = new QHBoxLayout(frame_stop);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 14, 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnStopSearch = new QPushButton(QCoreApplication::translate("PassengerProgress", "Stop"), frame_stop);
    btnStopSearch->setObjectName(QStringLiteral("btnStopSearch"));
    horizontalLayout->addWidget(btnStopSearch);
    verticalLayout->addWidget(frame_stop);
}

PassengerProgress::PassengerProgress(QWidget* parent) : QWidget(parent), ui(new Ui::PassengerProgress)
{
    ui->setupUi(this);
    // The parent is the covered widget; with no parent there is no filter and no resizing.
    m_pCovered = parent;
    if (m_pCovered)
        m_pCovered->installEventFilter(this);
    ui->widget_progress->setObjectName(QStringLiteral("WidgetBK"));
    ui->widgetTitle->SetTitle(tr("Progress"));
    ui->widgetTitle->SetMovable(false);
    ui->widgetTitle->GetMaxButton()->hide();
    ui->frame_progress->setObjectName(QStringLiteral("PanelBackgroud5"));
    ui->frame_stop->setObjectName(QStringLiteral("PanelBackground8"));
    ui->btnStopSearch->setObjectName(QStringLiteral("btnOk"));
    // The title's close button also stops the search rather than just closing the panel.
    connect(ui->btnStopSearch, &QPushButton::clicked, this, &PassengerProgress::stop_search);
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &PassengerProgress::stop_search);
    hide();
}

PassengerProgress::~PassengerProgress()
{
    delete ui;
}

void PassengerProgress::SetProgress(int percent)
{
    ui->progressSearch->setValue(percent);
}

bool PassengerProgress::eventFilter(QObject* watched, QEvent* event)
{
    // Only acts while the overlay is visible: a close of the parent is ignored and consumed, and a
    // resize stretches the overlay to the parent's full size. Every event still goes on to the
    // base filter unless consumed.
    if (watched == m_pCovered && isVisible()) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, m_pCovered->width(), m_pCovered->height());
    }
    return QWidget::eventFilter(watched, event);
}

void PassengerProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole overlay with black at alpha 150 of 255, dimming the parent beneath; the
    // panel paints over it.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void PassengerProgress::showEvent(QShowEvent* event)
{
    // Takes the parent's size before showing, because the parent's resizes are only followed while
    // the overlay is visible.
    if (m_pCovered)
        setGeometry(0, 0, m_pCovered->width(), m_pCovered->height());
    QWidget::showEvent(event);
}
