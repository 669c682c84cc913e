/*
 * One cell of the view editor's grid. It shows the name of its bound channel or sequence, takes
 * drops from the trees, and reports to the dialog through sel_pane, bind_res, del_res and
 * batch_add. m_res holds the resource. RefreshText derives the bound flag from m_res and resolves
 * the shown name through the service manager, and RefreshStyle draws selection and binding as the
 * frame's border and background. A status strip holding only the close button sits in the
 * top-right corner and appears on hover while the pane is bound.
 */
#include "view_config_pane.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "tree_item.h"
#include "tree_view_ex.h"
#include "video_wall_grid.h"
#include "video_wall_pane_status.h"
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int kDragNode = 1002;
constexpr int kDragChecked = 1004;
constexpr int kStreamAutoConfigPane = 255;
} // namespace

ViewConfigPane::ViewConfigPane(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ViewConfigPane"));
    resize(400, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new WallGrid(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Plain);
    m_frame->setLineWidth(2);
    m_frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* inner = new QVBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFrameShape(QFrame::NoFrame);
    m_label->setTextFormat(Qt::PlainText);
    row->addWidget(m_label);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(row);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addWidget(m_frame);

    setAcceptDrops(true);
    m_label->setObjectName(QStringLiteral("label_textcolor"));
    setMinimumSize(20, 20);
    m_label->setMinimumSize(20, 20);
    m_pStatus = new WallPaneStatus(this);
    connect(m_pStatus->CloseButton(), &QPushButton::clicked, this, &ViewConfigPane::OnClose);
    // Only the close button of the strip is shown, and the strip itself stays hidden until the
    // pointer enters a bound pane.
    m_pStatus->CloseButton()->show();
    m_pStatus->hide();
    m_pStatus->resize(16, 16);
    PlaceStatus();
    RefreshStyle();
}

void ViewConfigPane::SetRes(const CViewRes& res)
{
    m_res = res;
    RefreshText();
    RefreshStyle();
}

void ViewConfigPane::SetSelected(bool selected)
{
    m_bSelected = selected;
    RefreshStyle();
}

void ViewConfigPane::RefreshStyle()
{
    const QString border = m_bSelected ? QStringLiteral("border: 2px solid #ff9933;") : QStringLiteral("border: 1px solid #000000;");
    const QString background = m_bBound ? QStringLiteral("background-color: #1b2738;") : QStringLiteral("background-color: #18212e;");
    // The rule selects WallGrid, so it styles only the inner frame and not the label or the status
    // strip.
    setStyleSheet(QStringLiteral("WallGrid{%1 %2}").arg(border, background));
}

void ViewConfigPane::RefreshText()
{
    m_strText.clear();
    // Any kind other than 0 counts as bound, even when the sequence lookup fails and the text
    // stays empty. A live resource with a channel id of 0 or less is unbound.
    m_bBound = true;
    CServiceManager* svc = CServiceManager::GetInstance();
    if (m_res.kind != 0) {
        CPatrolBean patrol;
        if (svc->PatrolGetElement(m_res.seqId, patrol) == 0)
            m_strText = QApplication::translate("QWidget", "Sequence: %1").arg(QString::fromStdString(patrol.name));
    } else if (m_res.channelId <= 0) {
        m_bBound = false;
    } else if (!m_res.deviceCode.empty()) {
        CDeviceBean device;
        std::string code = m_res.deviceCode;
        if (svc->DevGetElement(code, device) == 0)
            m_strText = QApplication::translate("QWidget", "Live: %1").arg(QString::fromStdString(device.name));
    } else {
        CChannelBean channel;
        if (svc->GetChnInfo(m_res.channelId, channel) == 0)
            m_strText = QApplication::translate("QWidget", "Live: %1").arg(QString::fromStdString(channel.name));
    }
    ShowText();
}

void ViewConfigPane::ShowText()
{
    const QFontMetrics metrics(QApplication::font());
    // The text is elided in the middle to 10 pixels less than the pane's width. A pane 110 pixels
    // wide fits 100 pixels of text, and a width under 10 gives 0.
    m_label->setText(metrics.elidedText(m_strText, Qt::ElideMiddle, qMax(0, width() - 10)));
    // The full text is kept in the tooltip, so the name stays readable when the label is cut.
    m_label->setToolTip(m_strText.isEmpty() ? QString() : Qt::convertFromPlainText(m_strText));
}

void ViewConfigPane::PlaceStatus()
{
    // Keeps the 16 x 16 strip 1 pixel inside the top-right corner; in a pane 400 wide it sits at x
    // 383.
    m_pStatus->setGeometry(width() - 17, 1, 16, 16);
    m_pStatus->raise();
}

void ViewConfigPane::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    // Any mouse button selects the pane; the event's details are not used.
    emit sel_pane(this);
}

void ViewConfigPane::resizeEvent(QResizeEvent* event)
{
    PlaceStatus();
    // The elided text depends on the width, so it is worked out again on every resize.
    ShowText();
    QWidget::resizeEvent(event);
}

void ViewConfigPane::moveEvent(QMoveEvent* event)
{
    PlaceStatus();
    QWidget::moveEvent(event);
}

void ViewConfigPane::enterEvent(QEvent* event)
{
    if (m_bBound)
        m_pStatus->show();
    QWidget::enterEvent(event);
}

void ViewConfigPane::leaveEvent(QEvent* event)
{
    m_pStatus->hide();
    QWidget::leaveEvent(event);
}

void ViewConfigPane::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const int type = mime ? mime->property("type").toInt() : 0;
    bool accept = false;
    // The drag type comes from a dynamic property of the mime data. Checked-channel drags are
    // taken only when their source is a TreeViewEx, because the drop reads the ids from that tree.
    if (type == kDragChecked) {
        // Only a drag of checked channels that one of this program's trees started.
        accept = qobject_cast<TreeViewEx*>(event->source()) != nullptr;
    } else if (type == kDragNode) {
        const int node = mime->property("lNodeType").toInt();
        // Node drags are taken only for channels and sequences; other node types are refused.
        accept = node == TREE_NODE_CHANNEL || node == TREE_NODE_SEQUENCE;
    }
    if (!accept) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ViewConfigPane::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    const int type = mime->property("type").toInt();
    const int node = mime->property("lNodeType").toInt();
    if (type == kDragNode && node == TREE_NODE_SEQUENCE) {
        // The old resource is unbound before the new one is set, so the trees drop its mark.
        if (m_bBound)
            emit del_res(m_res);
        m_res.kind = 1;
        m_res.seqId = mime->property("id").toInt();
        emit bind_res(this, m_res);
    } else if (type == kDragNode && node == TREE_NODE_CHANNEL) {
        const CHN_ID channel = mime->property("id").toLongLong();
        CDeviceBean device;
        // The device is looked up by the lower 32 bits of the channel id. If the lookup fails, the
        // drop is logged and not accepted, and the pane keeps its old resource.
        const DEV_ID owner = static_cast<DEV_ID>(static_cast<int32_t>(channel & 0xFFFFFFFF));
        if (CServiceManager::GetInstance()->DevGetElement(owner, device) != 0) {
            QV_LOG(4, "Get DeviceBean fail.");
            return;
        }
        if (m_bBound)
            emit del_res(m_res);
        m_res.kind = 0;
        m_res.channelId = channel;
        // A dropped channel starts on the automatic stream with preset 0.
        m_res.stream = kStreamAutoConfigPane;
        m_res.preset = 0;
        m_res.deviceCode = device.deviceCode;
        emit bind_res(this, m_res);
    } else if (type == kDragChecked) {
        auto* tree = qobject_cast<TreeViewEx*>(event->source());
        if (!tree)
            return;
        // Copies of the ids: the tree's list lives only as long as its drag.
        QList<CHN_ID> channels;
        for (long long id : tree->DragIds())
            channels.append(id);
        // The dialog fills panes from this pane's index onward, so this pane's m_res is not
        // changed here.
        emit batch_add(channels, kStreamAutoConfigPane, m_nIndex);
    } else {
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Bound is set here for the style, but RefreshText then works it out again from m_res.
    m_bSelected = true;
    m_bBound = true;
    RefreshStyle();
    RefreshText();
}

void ViewConfigPane::OnClose()
{
    // The old resource is reported before it is cleared, so the dialog can unbind it from the
    // trees.
    emit del_res(m_res);
    m_bSelected = true;
    m_res.kind = 0;
    // A live resource with channel 0 makes RefreshText mark the pane unbound and clear its text.
    m_res.channelId = 0;
    m_res.deviceCode.clear();
    RefreshText();
    RefreshStyle();
    m_pStatus->hide();
    // Reporting the cleared resource through bind_res lets the dialog select this pane and show
    // its empty resource in the list.
    emit bind_res(this, m_res);
}
