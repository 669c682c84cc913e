/*
 * Shared frame for the list tabs, built in a fixed order. The constructor makes the tool bar frame
 * and its layout but does not place them. Subclasses call AddToolButton once for each button, then
 * FinishLayout, then SetModel. FinishLayout adds the search box, places the bar and the table, and
 * binds the on_<name>_<signal> slots. SetModel uses oTableView and oSearchEdit, so it needs
 * FinishLayout to have run first.
 */
#include "alarmconfig_listpage.h"
#include "alarmconfig_checkmodel.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "tableviewex.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

AlarmConfigListPage::AlarmConfigListPage(const char* name, const QSize& size, QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    resize(size);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(10, 10, 10, 10);
    ToolPanel = new QFrame(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    // This layout stays outside the page layout until FinishLayout adds ToolPanel.
    m_pToolLayout = new QHBoxLayout(ToolPanel);
    m_pToolLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pToolLayout->setSpacing(6);
    m_pToolLayout->setContentsMargins(0, 0, 0, 10);
}

CustomIconBtn* AlarmConfigListPage::AddToolButton(const char* name, const QString& text, const char* icon)
{
    auto* b = new CustomIconBtn(ToolPanel);
    // The object name is what connectSlotsByName matches, so "btnAdd" binds to on_btnAdd_clicked.
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setFixedHeight(30);
    b->setIconSize(QSize(24, 24));
    m_pToolLayout->addWidget(b);
    const QString stem = QStringLiteral(":/pic/button/") + QLatin1String(icon);
    b->SetIcons(stem + QStringLiteral("_normal.png"), stem + QStringLiteral("_active.png"), QString());
    return b;
}

void AlarmConfigListPage::FinishLayout()
{
    // The stretch pushes the search box to the right end. Any button added after this call would
    // land to the right of the stretch.
    m_pToolLayout->addStretch(1);
    oSearchEdit = new SearchEdit(ToolPanel);
    oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    oSearchEdit->setFixedSize(180, 30);
    m_pToolLayout->addWidget(oSearchEdit);
    layout()->addWidget(ToolPanel);
    oTableView = new TableViewEx(this);
    oTableView->setObjectName(QStringLiteral("oTableView"));
    oTableView->setFrameShape(QFrame::NoFrame);
    layout()->addWidget(oTableView);
    // Binds slots by object name in this page and its subclasses, so every button must be named
    // before this call.
    QMetaObject::connectSlotsByName(this);
    // The rename comes after slots are bound, so it does not change which slots were connected.
    ToolPanel->setObjectName(QStringLiteral("frame_bkg_white"));
}

void AlarmConfigListPage::SetModel(AlarmConfigCheckModel* model)
{
    m_pCheckModel = model;
    oTableView->setModel(model);
    // Setting a model rebuilds the header sections, so the widths are applied afterwards.
    SetColumnWidths();
    connect(oTableView, &QAbstractItemView::entered, this, &AlarmConfigListPage::mouseEnterEncView);
    connect(oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigListPage::onAlarmTableViewHeaderClicked);
    connect(oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigListPage::onFilter);
}

void AlarmConfigListPage::SetColumnWidths()
{
    // Column 0 is the narrow tick column.
    oTableView->setColumnWidth(0, 20);
    oTableView->setColumnWidth(1, 150);
    oTableView->setColumnWidth(2, 150);
}

void AlarmConfigListPage::RefreshPage()
{
}

void AlarmConfigListPage::onAlarmTableViewHeaderClicked(int column)
{
    // Only a press on the tick column's header does anything: it calls CheckAll. Other columns are
    // ignored.
    if (column == 0)
        m_pCheckModel->CheckAll();
}

void AlarmConfigListPage::mouseEnterEncView(QModelIndex index)
{
    m_pCheckModel->SetHoverRow(index.row());
}

void AlarmConfigListPage::onFilter(QString str)
{
    m_pCheckModel->FilterRows(str);
}
