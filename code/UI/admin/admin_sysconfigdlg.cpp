/*
 * Client configuration dialog: a three-group tree of entry names on the left selects one of nine
 * settings pages stacked on the right. Clicking an entry matches its text against m_texts to pick
 * a stack index. OK and Apply check the startup page, save the pages in turn and report the
 * outcome, and OK also closes on success. The constructor's page argument is a stack index, not an
 * entry id.
 */
#include "admin_sysconfigdlg.h"
#include "admin_sysconfigalarm.h"
#include "admin_sysconfiglog.h"
#include "admin_sysconfigmail.h"
#include "admin_sysconfigmaintenance.h"
#include "admin_sysconfigpagehelper.h"
#include "admin_sysconfigpic.h"
#include "admin_sysconfigrec.h"
#include "admin_sysconfigservice.h"
#include "admin_sysconfigstart.h"
#include "admin_sysconfigtreedelegate.h"
#include "admin_sysconfigvideo.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

SysConfigDlg::SysConfigDlg(int page, QWidget* parent) : DialogEx(parent)
{
    BuildForm();
    // Slots bind to the names BuildForm gave (btnOK, btnCancel, btnApply), so this must come
    // before the renames further down.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(m_tree, &QTreeWidget::itemClicked, this, &SysConfigDlg::showSelectedView);

    // Maps entry id to translated text and is deleted in the destructor. The tree shows these
    // texts, and showSelectedView maps them back.
    m_texts = new QMap<int, QString>;
    QMap<int, QString>& t = *m_texts;
    t.insert(0, tr("Audio & Video"));
    t.insert(1, tr("Video"));
    t.insert(2, tr("Snapshot"));
    t.insert(3, tr("Recording"));
    t.insert(4, tr("System"));
    t.insert(5, tr("Startup"));
    t.insert(8, tr("Operation"));
    t.insert(7, tr("Alarm"));
    t.insert(9, tr("Log"));
    t.insert(10, tr("Maintenance"));
    t.insert(11, tr("Service"));
    t.insert(12, tr("Email"));

    m_tree->setItemDelegate(new SysConfigTreeDelegate(m_tree));
    // Each row is a group: the first id is the top-level entry and the other three are its
    // children. For example, group 1 is System with Startup, Log and Maintenance.
    const int groups[3][4] = {{0, 1, 2, 3}, {4, 5, 9, 10}, {8, 7, 11, 12}};
    for (int g = 0; g < 3; ++g) {
        auto* group = new QTreeWidgetItem(QStringList(t.value(groups[g][0])));
        for (int c = 1; c < 4; ++c)
            group->addChild(new QTreeWidgetItem(QStringList(t.value(groups[g][c]))));
        m_tree->insertTopLevelItem(g, group);
    }
    m_tree->expandAll();

    // Pages are created without a parent; insertWidget below hands each one to the stack, which
    // then owns it.
    m_video = new SysConfigVideo(nullptr);
    m_pic = new SysConfigPic(nullptr);
    m_rec = new SysConfigRec(nullptr);
    m_start = new SysConfigStart(nullptr);
    m_alarm = new SysConfigAlarm(nullptr);
    m_log = new SysConfigLog(nullptr);
    m_maintenance = new sysConfig_Maintenance(nullptr);
    m_service = new SysConfigService(nullptr);
    m_mail = new SysConfigMail(nullptr);
    // Stack indexes follow this order: 0 video, 1 pic, 2 rec, 3 start, 4 alarm, 5 log, 6
    // maintenance, 7 service, 8 mail.
    QWidget* pages[] = {m_video, m_pic, m_rec, m_start, m_alarm, m_log, m_maintenance, m_service, m_mail};
    for (int i = 0; i < 9; ++i)
        m_stack->insertWidget(i, pages[i]);

    // Shared style names; the slots stay connected under the form names.
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnApply->setObjectName(QStringLiteral("btnOk"));

    m_stack->setCurrentIndex(page);
    // Opens with room for the controls of every page as the style sheet sizes them, whatever
    // the language.
    ensurePolished();
    resize(size().expandedTo(sizeHint()));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
}

SysConfigDlg::~SysConfigDlg()
{
    delete m_texts;
}

void SysConfigDlg::BuildForm()
{
    resize(682, 492);
    setWindowTitle(tr("Client Configuration"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addSpacing(30);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    root->addLayout(body, 1);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("oTreeWidget"));
    m_tree->setColumnCount(1);
    m_tree->setFixedWidth(180);
    m_tree->setHeaderHidden(true);
    m_tree->setHeaderLabels({QString()});
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setFrameShape(QFrame::Box);
    m_tree->setLineWidth(0);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(30);   // room for the fold icon left of a group's text
    m_tree->setMouseTracking(true);
    body->addWidget(m_tree);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    body->addLayout(right, 1);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("oStackedWidget"));
    m_stack->setFocusPolicy(Qt::NoFocus);
    m_stack->setFrameShape(QFrame::Box);
    m_stack->setLineWidth(0);
    right->addWidget(m_stack, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 0, 6, 6);
    buttons->addStretch(1);
    m_btnOk = new QPushButton(tr("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnApply = new QPushButton(tr("Apply"), this);
    m_btnApply->setObjectName(QStringLiteral("btnApply"));
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnApply);
    right->addLayout(buttons);
    setTabOrder(m_stack, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);
    setTabOrder(m_btnCancel, m_btnApply);
}

void SysConfigDlg::showSelectedView(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    const QString text = item->text(0);
    const QMap<int, QString>& t = *m_texts;
    // Entry ids and the page each shows, in the order they are compared.
    const int table[][2] = {{1, 0}, {0, 0}, {3, 2}, {2, 1}, {5, 3}, {4, 3}, {7, 4},
                            {8, 4}, {9, 5}, {10, 6}, {11, 7}, {12, 8}};
    // A group header maps to its first child's page; for example, System (4) shows Startup at
    // index 3. A click whose text matches no row leaves the current page as it is.
    for (const auto& row : table) {
        if (text == t.value(row[0])) {
            m_stack->setCurrentIndex(row[1]);
            return;
        }
    }
}

bool SysConfigDlg::SavePages()
{
    // The || chain stops at the first nonzero return. Later pages keep their edits unsaved, while
    // earlier ones are already written.
    if (m_video->SaveConfig() != 0 || m_pic->SaveConfig() != 0 || m_rec->SaveConfig() != 0
        || m_start->SaveConfig() != 0 || m_alarm->SaveConfig() != 0 || m_log->SaveConfig() != 0
        || m_service->SaveConfig() != 0 || m_mail->SaveConfig() != 0)
        return true;
    return false;
}

bool SysConfigDlg::Save()
{
    // The startup page's input is checked before anything is written; if it fails, nothing is
    // saved.
    if (!m_start->CheckInput())
        return false;
    if (SavePages()) {
        SysConfigPageHelper::Pop(1, tr("Failed to save client configurations."));
        return false;
    }
    SysConfigPageHelper::Pop(1, tr("Client configurations saved successfully."));
    return true;
}

void SysConfigDlg::on_btnOK_clicked()
{
    // The dialog stays open after a failed save so the user can correct it.
    if (Save())
        close();
}

void SysConfigDlg::on_btnCancel_clicked()
{
    close();
}

void SysConfigDlg::on_btnApply_clicked()
{
    // Apply saves and reports but keeps the dialog open. A later Cancel does not undo what Apply
    // wrote.
    Save();
}
