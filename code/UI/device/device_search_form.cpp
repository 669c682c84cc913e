#include "device_search_form.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "tableviewex.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

DevSearchForm::DevSearchForm(QWidget* parent) : WaitTaskWidget(parent, true, false)
{
    setObjectName(QStringLiteral("DevSearchForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolPanel = new QFrame(this);
    m_toolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* bar = new QHBoxLayout(m_toolPanel);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    m_info = new QLabel(tr("Online Device"), m_toolPanel);
    m_info->setObjectName(QStringLiteral("lblOnlineInfo"));
    m_info->setContentsMargins(20, 0, 10, 0);
    bar->addWidget(m_info);
    auto button = [this, bar](const char* name, const QString& text, const QString& tip, const QString& icon) {
        auto* b = new CustomIconBtn(m_toolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setIconSize(QSize(24, 24));
        b->setFixedHeight(30);
        b->SetIcons(icon, QString(), QString());
        bar->addWidget(b);
        return b;
    };
    m_btnAdd = button("btnAdd", tr("Add"), tr("Add"), QStringLiteral(":/pic/button/add_normal.png"));
    m_btnRefresh = button("btnRefresh", tr("Refresh"), tr("Refresh"), QStringLiteral(":/pic/button/refresh_normal.png"));
    m_btnConfig = button("btnConfig", tr("Search Config"), tr("Configuration"), QStringLiteral(":/pic/button/config.png"));
    bar->addStretch(1);
    auto* search = new SearchEdit(m_toolPanel);
    search->setObjectName(QStringLiteral("oOnlineSearchWidget"));
    search->setMinimumWidth(180);
    bar->addWidget(search);
    layout->addWidget(m_toolPanel);
    m_table = new TableViewEx(this);
    m_table->setObjectName(QStringLiteral("oOnlineEnctableView"));
    layout->addWidget(m_table, 1);
    m_toolPanel->installEventFilter(this);
}

void DevSearchForm::SetDeviceType(int type)
{
    m_nType = type;
    delete m_addMenu;
    m_addMenu = new QMenu(this);
    m_addMenu->addAction(tr("Add"));
    if (type == 0)
        m_addMenu->addAction(tr("Add to Group..."));
    m_btnAdd->setMenu(m_addMenu);
}

void DevSearchForm::UpdateByPermission()
{
    const bool allowed = CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
    TxtRc::SetRightsEnabled(m_btnAdd, allowed);
    TxtRc::SetRightsEnabled(m_btnRefresh, allowed);
    TxtRc::SetRightsEnabled(m_btnConfig, allowed);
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
