/*
 * One cell of the wall set-up grid. It accepts a decoding output dragged from the tree, or another
 * cell dragged within the grid, and shows what it is bound to. Binding checks the resolution and,
 * through the parent WallWnd, whether the output is already bound, then stores the channel id and
 * redraws; unbinding clears the id. Decoder events are copied and re-posted through a queued
 * signal, so the label is rebuilt in the pane's own thread. The hover close button unbinds the
 * cell, or asks for unsplicing when other cells are spliced to it.
 */
#include "wall_cfgpane.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "tree_item.h"
#include "video_wall_grid.h"
#include "video_wall_pane_status.h"
#include "wall_wnd.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>

namespace {

// These are values of the mime data's "type" property: a cell dragged inside the grid, and a tree
// node. The drag handlers look for these two.
constexpr int kDragInGrid = 1001;
constexpr int kDragTreeNode = 1002;

// Names from devices are shown as they are, never as markup (tool-tips too).
QString PlainToolTip(const QString& text)
{
    // Text that Qt would not take as rich text is returned as it is. Anything else is escaped and
    // wrapped so the tool-tip shows the characters literally, with spaces and line breaks kept.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

WallCfgPane::WallCfgPane(int row, int column, QWidget* parent) : QWidget(parent), m_nRow(row), m_nCol(column)
{
    setObjectName(QStringLiteral("WallCfgPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pFrame = new WallGrid(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Plain);
    m_pFrame->setLineWidth(1);
    m_pFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_pFrame);
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* centre = new QHBoxLayout();
    centre->setObjectName(QStringLiteral("horizontalLayout"));
    centre->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLabel = new QLabel(m_pFrame);
    m_pLabel->setFrameShape(QFrame::NoFrame);
    m_pLabel->setLineWidth(2);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setWordWrap(true);
    // The label takes the cell's width (its own size is ignored, so a long text never widens it).
    centre->addWidget(m_pLabel, 1);
    centre->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(centre);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setAcceptDrops(true);
    m_pLabel->setObjectName(QStringLiteral("label_textcolor"));

    m_pStatus = new WallPaneStatus(this);
    connect(m_pStatus->CloseButton(), &QPushButton::clicked, this, &WallCfgPane::OnClose);
    m_pStatus->CloseButton()->show();
    m_pStatus->hide();
    PlaceStatus();
    RefreshStyle();
    setMinimumSize(24, 24);
    // 27 means no resolution is chosen yet, and BindChannel then takes the grid's.
    m_nResolution = 27;

    // The connection is queued, so OnReportEvent runs in this object's thread whatever thread
    // calls Update.
    connect(this, &WallCfgPane::report_event, this, &WallCfgPane::OnReportEvent, Qt::QueuedConnection);
    // This is paired with the detach in the destructor.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DECODER);
}

WallCfgPane::~WallCfgPane()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DECODER);
}

void WallCfgPane::Update(CEventBean* data)
{
    // Only event type 41 is handled. The copy passes through m_parcels' Hold and is taken back in
    // OnReportEvent, which deletes it.
    if (data && data->type == 41)
        emit report_event(m_parcels.Hold(new CEventBean(*data)));
}

void WallCfgPane::OnReportEvent(CEventBean* pEvent)
{
    m_parcels.Take(pEvent);
    // The pane owns the copy from here, and unique_ptr deletes it on return.
    std::unique_ptr<CEventBean> own(pEvent);
    m_strText = GetBindText();
    RefreshStyle();
}

QString WallCfgPane::GetBindText()
{
    // A channel id of -1 means the cell is unbound.
    if (m_lChnId == -1)
        return tr("Not Bound");
    CServiceManager* svc = CServiceManager::GetInstance();
    CChannelBean chn;
    chn.channelType = CHANNEL_TYPE_DECODE_OUT;
    // A failed lookup gives empty text rather than a message.
    if (svc->GetChnInfo(m_lChnId, chn) != 0)
        return QString();
    if (!IsOnlineStatus(chn.status))
        return tr("Channel Offline");
    CDeviceBean dev;
    svc->DevGetElement(chn.deviceId, dev);
    // For example, device "Dec1" with output "Out2" gives "Dec1:Out2". Each spliced cell appends
    // "+" and its own text, so with two spliced cells the result is
    // "Dec1:Out2+Dec1:Out3+Dec1:Out4".
    QString text = QStringLiteral("%1:%2").arg(QString::fromStdString(dev.name), QString::fromStdString(chn.name));
    for (WallCfgPane* spliced : qAsConst(m_lstSplicedPane))
        if (spliced)
            text += QLatin1Char('+') + spliced->GetBindText();
    return text;
}

void WallCfgPane::RefreshStyle()
{
    const QString border = m_bSelected ? QStringLiteral("border: 2px solid #ff9933;")
                                       : QStringLiteral("border: 1px solid #000000;");
    const QString back = m_bBound ? QStringLiteral("background-color: #1b2738;")
                                  : QStringLiteral("background-color: #18212e;");
    m_pFrame->setStyleSheet(QStringLiteral("WallGrid{%1 %2}").arg(border, back));
    // Alarm widgets are hidden on every redraw of a set-up cell.
    m_pStatus->AlarmButton()->hide();
    m_pStatus->AlarmGif()->hide();
    m_pLabel->setText(m_strText);
    m_pLabel->setToolTip(PlainToolTip(m_strText));
}

void WallCfgPane::HideCloseButton()
{
    m_pStatus->CloseButton()->hide();
}

void WallCfgPane::BindChannel(bool bind, CHN_ID chn)
{
    if (bind) {
        auto* grid = qobject_cast<WallWnd*>(parentWidget());
        if (!grid) {
            QV_LOG(4, "pWnd is null");
            return;
        }
        // If the cell has no resolution, the grid's is taken; when the grid has none either,
        // binding stops with a prompt.
        if (m_nResolution == 27) {
            m_nResolution = grid->GetResolution();
            if (m_nResolution == 27) {
                PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select resolution.")));
                return;
            }
        }
        qint32 status = 0;
        // A status of 1 from the grid means the output is bound elsewhere; binding then stops with
        // a prompt, and the cell keeps its old channel.
        grid->GetChannelStatus(chn, status);
        if (status == 1) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("This channel has been bound to a screen.")));
            return;
        }
        m_lChnId = chn;
    } else {
        // Unbinding only acts on the channel the cell holds; any other id is ignored.
        if (chn != m_lChnId)
            return;
        m_lChnId = -1;
    }
    FinishBinding(bind);
}

void WallCfgPane::FinishBinding(bool bind)
{
    // The resolution is reset after every change, so the next bind reads the grid's again.
    m_nResolution = 27;
    m_strText = GetBindText();
    m_bBound = bind;
    RefreshStyle();
    emit bind_status_changed();
}

void WallCfgPane::OnClose()
{
    // A cell that other cells are spliced to does not unbind itself; it only asks the owner to
    // unsplice.
    if (!m_lstSplicedPane.isEmpty()) {
        emit unsplice_window(this);
        return;
    }
    m_bSelected = true;
    RefreshStyle();
    m_pStatus->hide();
    emit pane_selected(this, false);
    BindChannel(false, m_lChnId);
}

void WallCfgPane::mousePressEvent(QMouseEvent* event)
{
    m_bSelected = true;
    RefreshStyle();
    // Only a bound cell starts a move within the grid, and sig_endpos from the drop cell completes
    // it.
    if (m_lChnId != -1)
        emit sig_startpos(m_nRow, m_nCol);
    // Multi-select needs the left button with Ctrl alone; Ctrl with any other modifier counts as a
    // single select.
    const bool multi = event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier;
    emit pane_selected(this, multi);
}

void WallCfgPane::enterEvent(QEvent* event)
{
    if (m_bBound)
        m_pStatus->show();
    QWidget::enterEvent(event);
}

void WallCfgPane::leaveEvent(QEvent* event)
{
    m_pStatus->hide();
    QWidget::leaveEvent(event);
}

void WallCfgPane::moveEvent(QMoveEvent* event)
{
    PlaceStatus();
    QWidget::moveEvent(event);
}

void WallCfgPane::resizeEvent(QResizeEvent* event)
{
    PlaceStatus();
    QWidget::resizeEvent(event);
}

void WallCfgPane::PlaceStatus()
{
    m_pStatus->resize(16, 16);
    // The status widget is pinned at 16x16, one pixel from the top-right corner, and is placed
    // again on every move and resize.
    m_pStatus->move(width() - 17, 1);
}

void WallCfgPane::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const int type = mime ? mime->property("type").toInt() : 0;
    // Grid drags, and tree drags of decoding outputs, are accepted; other tree nodes and foreign
    // data are ignored.
    if (type == kDragInGrid || (type == kDragTreeNode && mime->property("lNodeType").toInt() == TREE_NODE_DEC_OUTPUT)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void WallCfgPane::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    // A grid drag only reports the cell where it ended; the binding does not change here.
    if (mime->property("type").toInt() == kDragInGrid) {
        emit sig_endpos(m_nRow, m_nCol);
        return;
    }
    m_bSelected = true;
    RefreshStyle();
    if (mime->property("lNodeType").toInt() == TREE_NODE_DEC_OUTPUT) {
        bool ok = false;
        const CHN_ID id = mime->property("id").toLongLong(&ok);
        // An id that does not convert, or is no output id, binds nothing.
        if (ok && id > 0)
            BindChannel(true, id);
        // The selection is announced even when the id did not bind.
        emit pane_selected(this, false);
    }
}
