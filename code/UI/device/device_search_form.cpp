#include "device_search_form.h"
#include "tableviewex.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DevSearchForm::DevSearchForm(QWidget* parent) : WaitTaskWidget(parent, true, false)
{
    setObjectName(QStringLiteral("DevSearchForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolPanel = new QFrame(this);
    m_toolPanel->setObjectName(QStringLiteral("ToolPanel"));
    m_toolPanel->setMinimumHeight(30);
    auto* bar = new QHBoxLayout(m_toolPanel);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    m_info = new QLabel(tr("Online Device"), m_toolPanel);
    m_info->setObjectName(QStringLiteral("lblOnlineInfo"));
    m_info->setContentsMargins(20, 0, 10, 0);
    bar->addWidget(m_info);
    // Discovery, its tool buttons and search box come with the device search; until then the
    // panel offers nothing that would do nothing.
    bar->addStretch(1);
    layout->addWidget(m_toolPanel);
    m_table = new TableViewEx(this);
    m_table->setObjectName(QStringLiteral("oOnlineEnctableView"));
    layout->addWidget(m_table, 1);
    m_toolPanel->installEventFilter(this);
}

void DevSearchForm::SetDeviceType(int type)
{
    m_nType = type;
}

void DevSearchForm::UpdateByPermission()
{
}

void DevSearchForm::UpdateAddedFlags()
{
    m_table->viewport()->update();
}

void DevSearchForm::SetListVisible(bool visible)
{
    m_table->setVisible(visible);
}

bool DevSearchForm::IsListVisible() const
{
    return !m_table->isHidden();
}

bool DevSearchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_toolPanel && event->type() == QEvent::MouseButtonPress)
        emit click_title();
    return WaitTaskWidget::eventFilter(watched, event);
}
