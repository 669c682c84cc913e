/*
 * Builds the sequence resource dialog in code, fills it from a copy of the given sequence or from
 * a default-constructed bean, and on OK validates the fields, reads the ordered channel rows back
 * from the list and adds or modifies the sequence through the service. The channel tree feeds the
 * list: SelchlChanged caps the number of checked channels, and the add button turns the checked
 * channels into rows and then clears the checks. The dialog accepts only when the service returns
 * zero; otherwise the code's text is shown and the dialog stays open.
 */
#include "view_patrol_dlg.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "view_patrol_chn_panel.h"
#include "view_patrol_list.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Interval bounds in seconds, used both as the edit's number range and to clamp the value on OK;
// the lower bound is also used when the field does not parse.
constexpr int kMinIntervalPatrolDlg = 5;
constexpr int kMaxIntervalPatrolDlg = 300;
} // namespace

// A null patrol leaves m_bNew true, so OK adds a new sequence; otherwise the bean is copied into
// m_patrol and OK modifies it.
PatrolDlg::PatrolDlg(const CPatrolBean* patrol, QWidget* parent) : DialogEx(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatrolDlg"));
    resize(920, 700);
    setWindowTitle(tr("Sequence Resource Info"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    outer->setSpacing(20);
    const QMargins m = outer->contentsMargins();
    outer->setContentsMargins(m.left(), 40, m.right(), m.bottom());

    auto* top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    auto* label = new QLabel(tr("Name"), this);
    label->setObjectName(QStringLiteral("label"));
    m_name = new CustomEdit(this);
    m_name->setObjectName(QStringLiteral("oNameEdit"));
    m_name->setMinimumWidth(200);
    auto* label3 = new QLabel(tr("Interval(s)"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    m_interval = new CustomEdit(this);
    m_interval->setObjectName(QStringLiteral("oInterval"));
    m_interval->setMinimumWidth(200);
    m_enable = new CustomCheck(this);
    m_enable->setObjectName(QStringLiteral("oEnable"));
    top->addWidget(label);
    top->addWidget(m_name);
    top->addWidget(label3);
    top->addWidget(m_interval);
    top->addWidget(m_enable);
    top->addStretch(1);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout_2"));
    middle->setSpacing(10);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMaximumWidth(280);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto* btnVideoChannel = new QPushButton(tr("Video Channel"), frame);
    btnVideoChannel->setObjectName(QStringLiteral("btnVideoChannel"));
    m_chn = new PatrolChnPanel(frame);
    m_chn->setObjectName(QStringLiteral("oChn"));
    frameLayout->addWidget(btnVideoChannel);
    frameLayout->addWidget(m_chn);
    middle->addWidget(frame);
    auto* addColumn = new QVBoxLayout();
    addColumn->setObjectName(QStringLiteral("verticalLayout"));
    addColumn->addStretch(1);
    m_btnAdd = new QPushButton(this);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnAdd->setIconSize(QSize(60, 24));
    addColumn->addWidget(m_btnAdd);
    addColumn->addStretch(1);
    middle->addLayout(addColumn);
    m_list = new PatrolList(this);
    m_list->setObjectName(QStringLiteral("oList"));
    middle->addWidget(m_list);
    outer->addLayout(middle, 1);

    auto* frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    auto* remarks = new QHBoxLayout(frame2);
    remarks->setObjectName(QStringLiteral("horizontalLayout_3"));
    remarks->setContentsMargins(0, 0, 0, 0);
    auto* remarksLabel = new QVBoxLayout();
    remarksLabel->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* label2 = new QLabel(tr("Remarks"), frame2);
    label2->setObjectName(QStringLiteral("label_2"));
    remarksLabel->addWidget(label2);
    remarksLabel->addStretch(1);
    remarks->addLayout(remarksLabel);
    m_desc = new MulitLineEdit(frame2);
    m_desc->setObjectName(QStringLiteral("oDescEdit"));
    m_desc->setFixedHeight(60);
    remarks->addWidget(m_desc);
    outer->addWidget(frame2);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_4"));
    buttons->addStretch(1);
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);
    // Must run while the buttons still carry the names btnOK, btnCancel and btnAdd so the
    // on_..._clicked slots get bound; the renames below come later and only change styling names.
    QMetaObject::connectSlotsByName(this);

    m_desc->SetLengthRange(128, 0);
    // The interval edit gets the same bounds that OK clamps to, passed upper bound first.
    m_interval->SetNumRange(kMaxIntervalPatrolDlg, kMinIntervalPatrolDlg);
    m_list->SetEditable(true);
    m_name->SetRule(EDIT_RULE_ANY, 64, 1);
    frame->setObjectName(QStringLiteral("PanelBackgroud"));
    btnVideoChannel->setObjectName(QStringLiteral("PanelCtrl"));
    m_btnAdd->setObjectName(QStringLiteral("btnStep1"));
    m_btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    m_btnOK->setObjectName(QStringLiteral("btnOk"));
    frame2->setFrameShape(QFrame::NoFrame);
    m_enable->setText(tr("Enable Sequence Resource"));
    connect(m_chn, &DevicePanel::check_changed, this, &PatrolDlg::SelchlChanged);

    if (patrol) {
        m_bNew = false;
        m_patrol = *patrol;
    }
    // The fields are filled from m_patrol in both cases, so a new sequence shows the default
    // bean's values.
    m_name->setText(QString::fromStdString(m_patrol.name));
    m_desc->setPlainText(QString::fromStdString(m_patrol.remark));
    m_interval->setText(QString::number(m_patrol.interval));
    m_enable->setChecked(m_patrol.enabled != 0);
    m_list->SetResList(m_patrol.resList);
}

PatrolDlg::~PatrolDlg() = default;

// Adds one row per checked channel with only its id set, so stream and preset start from
// CPatrolRes defaults, then clears the tree's checks; an early return leaves both the list and the
// checks unchanged.
void PatrolDlg::on_btnAdd_clicked()
{
    QList<qint64> ids;
    if (!m_chn->GetCheckedChannels(ids, true))
        return;
    for (qint64 id : qAsConst(ids)) {
        CPatrolRes res;
        res.channelId = id;
        m_list->AddRes(res);
    }
    m_chn->UncheckAll();
}

// Counts current checks plus rows already listed: with 250 rows, checking a seventh channel gives
// 257 > 256, so the tree's last check is undone and a message shown.
void PatrolDlg::SelchlChanged()
{
    QList<qint64> ids;
    if (!m_chn->GetCheckedChannels(ids, false))
        return;
    if (ids.size() + m_list->GetRowCount() > kMaxChannels) {
        m_chn->RestoreLastChecked();
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The number of selected video channels reached the upper limit.")));
    }
}

void PatrolDlg::on_btnOK_clicked()
{
    // Validation stops at the first failure and keeps the dialog open: name first, then at least
    // one row.
    if (m_name->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter sequence resource name.")));
        return;
    }
    if (m_list->GetRowCount() == 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please add at least one video channel.")));
        return;
    }
    m_patrol.name = m_name->text().toStdString();
    m_patrol.remark = m_desc->toPlainText().toStdString();
    // The interval as the field will show it once its editing ends: 5-300, empty giving 5.
    bool ok = false;
    int interval = m_interval->text().toInt(&ok);
    if (!ok)
        interval = kMinIntervalPatrolDlg;
    // Example: "3" becomes 5, "900" becomes 300, "abc" fails toInt and becomes 5; the result is
    // written back so the field matches what is stored.
    interval = qBound(kMinIntervalPatrolDlg, interval, kMaxIntervalPatrolDlg);
    m_interval->setText(QString::number(interval));
    m_patrol.interval = interval;
    m_patrol.enabled = m_enable->isChecked() ? 1 : 0;
    std::vector<CPatrolRes> list;
    // GetResList shows its own message when a row has no stream; the fields already copied into
    // m_patrol stay there and are overwritten by the next OK.
    if (!m_list->GetResList(list))
        return;
    m_patrol.resList = list;
    CServiceManager* svc = CServiceManager::GetInstance();
    // m_bNew picks add or modify; a nonzero code is turned into text by the error-code table.
    const int r = m_bNew ? svc->PatrolAddElement(m_patrol) : svc->PatrolModifyElement(m_patrol);
    if (r == 0) {
        accept();
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
}

void PatrolDlg::on_btnCancel_clicked()
{
    reject();
}
