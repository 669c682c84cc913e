/*
 * Builds a frameless floating window: a WidgetTitle above a pane dialog made by the installed
 * creator, or a VideoPlayDlgStandIn when no creator is set or it returns null. The title's
 * maximize and close signals drive maxWdtSlot and closeWdtSlot. The pane's closePlayView is
 * re-emitted as the window's own signal, and closeEvent announces the closing window through
 * wdtClosedSelf.
 */
#include "widget_form.h"
#include "video_playdlg_standin.h"
#include "widget_title.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
WidgetForm::PlayDlgCreator& creator()
{
    static WidgetForm::PlayDlgCreator c;
    return c;
}
} // namespace

void WidgetForm::SetPlayDlgCreator(PlayDlgCreator c)
{
    creator() = std::move(c);
}

WidgetForm::WidgetForm(bool live, QWidget* parent)
    : QWidget(parent)
{
    resize(405, 305);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName("horizontalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* column = new QVBoxLayout();
    column->setObjectName("verticalLayout");
    column->setSpacing(0);
    outer->addLayout(column);
    m_pTitle = new WidgetTitle(this);
    m_pTitle->setObjectName("widgetTitle");
    m_pTitle->setMinimumSize(0, 0);
    column->addWidget(m_pTitle);

    setObjectName("WidgetBK");
    m_pPlayDlg = creator() ? creator()(live, this) : nullptr;
    if (!m_pPlayDlg)
        m_pPlayDlg = new VideoPlayDlgStandIn(live, this);
    column->addWidget(m_pPlayDlg);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    connect(m_pTitle, &WidgetTitle::maxWdtSig, this, &WidgetForm::maxWdtSlot);
    connect(m_pTitle, &WidgetTitle::closeWdtSig, this, &WidgetForm::closeWdtSlot);
    // String-based connect, because closePlayView is not declared on QDialog, the pane's static
    // type; it is looked up on the pane's runtime class.
    connect(m_pPlayDlg, SIGNAL(closePlayView()), this, SIGNAL(closePlayView()));
}

QDialog* WidgetForm::GetPlayDlg() const
{
    return m_pPlayDlg;
}

void WidgetForm::SetTitle(const QString& title)
{
    m_pTitle->SetTitle(title);
}

QString WidgetForm::GetTitle() const
{
    return m_pTitle->GetTitle();
}

void WidgetForm::maxWdtSlot()
{
    // The state is tracked in m_bMaximized, which only this slot toggles, and the max button's
    // checked state mirrors it.
    if (m_bMaximized) {
        showNormal();
        m_bMaximized = false;
        m_pTitle->GetMaxButton()->setChecked(false);
    } else {
        showMaximized();
        m_bMaximized = true;
        m_pTitle->GetMaxButton()->setChecked(true);
    }
}

void WidgetForm::closeWdtSlot()
{
    close();
}

void WidgetForm::closeEvent(QCloseEvent* event)
{
    // Emitted before base handling, so listeners receive the window while its close is still in
    // progress.
    emit wdtClosedSelf(this);
    QWidget::closeEvent(event);
}
