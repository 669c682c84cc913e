#include "wall_pane.h"
#include "CServiceManager.h"
#include "txt_errcode.h"
#include "video_wall_grid.h"
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

WallPane::WallPane(WALL_ID wall, int windowId, int canvasMode, QWidget* parent)
    : QWidget(parent), m_lWallId(wall), m_nWndId(windowId), m_nCanvasMode(canvasMode)
{
    setObjectName(QStringLiteral("WallPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new WallGrid(this);
    m_pFrame->setObjectName(QStringLiteral("WallGrid"));
    auto* inner = new QVBoxLayout(m_pFrame);
    inner->setContentsMargins(2, 2, 2, 2);
    m_pLabel = new QLabel(m_pFrame);
    m_pLabel->setObjectName(QStringLiteral("labelChannel"));
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setWordWrap(true);
    inner->addWidget(m_pLabel);
    layout->addWidget(m_pFrame);
    SetSelected(false);
}

void WallPane::SetSubWndInfo(const CVideoWallSceneSubWndInfo& info)
{
    if (info == m_oInfo && !m_pLabel->text().isEmpty())
        return;
    m_oInfo = info;
    RefreshResult();
}

QString WallPane::GetText() const
{
    return m_pLabel->text();
}

void WallPane::SetSelected(bool selected)
{
    m_bSelected = selected;
    m_pFrame->setStyleSheet(QStringLiteral("WallGrid{border: 1px solid %1; background-color: #0d1520;} "
                                           "QLabel{color: #c8d0dc;}")
                                .arg(selected ? QStringLiteral("#2f8ce6") : QStringLiteral("#3a4658")));
}

void WallPane::SetResult(int result)
{
    m_nResult = result;
    RefreshResult();
}

void WallPane::RefreshResult()
{
    QString text;
    if (m_oInfo.channelId > 0) {
        CChannelBean chn;
        chn.channelType = m_oInfo.channelType;
        if (CServiceManager::GetInstance()->GetChnInfo(m_oInfo.channelId, chn) == 0)
            text = QString::fromStdString(chn.name);
    }
    if (m_nResult != 0)
        text = text.isEmpty() ? TxtErrCode::GetInstance()->GetText(m_nResult)
                              : text + QLatin1Char('\n') + TxtErrCode::GetInstance()->GetText(m_nResult);
    m_pLabel->setText(text);
}

bool WallPane::event(QEvent* e)
{
    if (m_bEventsBlocked) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            e->ignore();
            return false;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

void WallPane::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pane_selected(this, false);
    e->ignore();   // the window under it still sees the press (dragging)
}

void WallPane::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pane_double_click();
}
