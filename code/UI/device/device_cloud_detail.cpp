/*
 * A frameless details dialog with its own title bar, a manage table of own cloud devices, a
 * divider button and a collapsible manage table of shared devices. DevCloud pushes device lists
 * and rights into it. Manage requests from both tables start a DevCloudManageThread through
 * WaitTaskDialog, and only failures of that thread are reported. Maximise and close come from the
 * DialogTitle signals, and the maximised state is tracked in a flag.
 */
#include "device_cloud_detail.h"
#include "device_cloud_manage_thread.h"
#include "device_cloud_mine_manage.h"
#include "device_cloud_share_manage.h"
#include "dialog_title.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString DividerStyleCloudDetail(bool shown)
{
    // Uses the same images as the page's divider: down while the shared table is shown and up
    // while it is hidden.
    const QString dir = shown ? QStringLiteral("down") : QStringLiteral("up");
    return QStringLiteral("QPushButton{background-image: url(:/pic/widget/divider_%1_normal.png);border:0px;background-repeat:no-repeat;background-position:center;}"
                          "QPushButton:hover{background-image: url(:/pic/widget/divider_%1_active.png);}"
                          "QPushButton:pressed{background-image: url(:/pic/widget/divider_%1_pressed.png);}")
        .arg(dir);
}
} // namespace

void Ui::DevCloudDetail::setupUi(QDialog* w)
{
    w->resize(1023, 586);
    w->setMinimumSize(960, 550);
    auto* v = new QVBoxLayout(w);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setSpacing(0);
    v->setContentsMargins(1, 1, 1, 1);
    widgetTitle = new ::DialogTitle(w);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    widgetTitle->setFixedHeight(30);
    v->addWidget(widgetTitle);
    oMineM = new ::DevCloudMineManage(w);
    oMineM->setObjectName(QStringLiteral("oMineM"));
    oMineM->setMinimumSize(0, 0);
    v->addWidget(oMineM, 1);
    Divider = new QFrame(w);
    Divider->setObjectName(QStringLiteral("Divider"));
    Divider->setFrameShape(QFrame::Box);
    Divider->setFrameShadow(QFrame::Plain);
    Divider->setLineWidth(1);
    Divider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* h = new QHBoxLayout(Divider);
    h->setObjectName(QStringLiteral("horizontalLayout_3"));
    h->setSpacing(0);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    pushButton = new QPushButton(Divider);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(80, 10);
    h->addWidget(pushButton);
    h->addStretch(1);
    v->addWidget(Divider);
    oShareM = new ::DevCloudShareManage(w);
    oShareM->setObjectName(QStringLiteral("oShareM"));
    v->addWidget(oShareM, 1);
    // Wires on_pushButton_clicked by object name, and the constructor's later rename of Divider
    // does not affect that connection.
    QMetaObject::connectSlotsByName(w);
}

DevCloudDetail::DevCloudDetail(QWidget* parent) : WaitTaskDialog(parent), ui(new Ui::DevCloudDetail)
{
    ui->setupUi(this);
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    setWindowTitle(tr("Device Details"));
    ui->widgetTitle->SetTitle(tr("Device Details"));
    // Without a frame the window has no system title bar, so close and maximise are driven by
    // widgetTitle's signals below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ShowShareList(true);
    // Clicking the shared table's title toggles it the same way the divider button does.
    connect(ui->oShareM, &DevCloudShareManage::click_title, this, &DevCloudDetail::on_pushButton_clicked);
    connect(ui->oMineM, &DevCloudMineManage::devManage_sig, this, &DevCloudDetail::OnDevManage);
    connect(ui->oShareM, &DevCloudShareManage::devManage_sig, this, &DevCloudDetail::OnDevManage);
    connect(ui->widgetTitle, &DialogTitle::closeWdtSig, this, &QDialog::close);
    connect(ui->widgetTitle, &DialogTitle::maxWdtSig, this, &DevCloudDetail::showMax);
    // The maximise state is kept in this flag rather than read from the window, so showMax
    // alternates, starting with maximise.
    m_bMaximized = false;
}

DevCloudDetail::~DevCloudDetail()
{
    delete ui;
}

void DevCloudDetail::RefreshDevList()
{
    ui->oMineM->RefreshDevList();
    ui->oShareM->RefreshDevList();
}

void DevCloudDetail::UpdateDevList(const std::list<CDeviceBean>& ownDevices, const std::list<CDeviceBean>& sharedDevices,
                                   int managedCount)
{
    // Both tables receive the same managedCount, which DevCloud computes as the combined size of
    // the lists it gives oMine and oShare.
    ui->oMineM->UpdateDevList(ownDevices, managedCount, false);
    ui->oShareM->UpdateDevList(sharedDevices, managedCount, false);
}

void DevCloudDetail::SetRightsEnabled(bool allowed)
{
    ui->oMineM->SetRightsEnabled(allowed);
    ui->oShareM->SetRightsEnabled(allowed);
}

void DevCloudDetail::ShowShareList(bool show)
{
    ui->oShareM->SetTableVisible(show);
    ui->pushButton->setStyleSheet(DividerStyleCloudDetail(show));
}

void DevCloudDetail::on_pushButton_clicked()
{
    // Toggles against the table's current visibility, so divider and title clicks stay in step.
    ShowShareList(!ui->oShareM->IsTableVisible());
}

void DevCloudDetail::OnDevManage(std::list<DEV_ID> oDevIdlist, bool bIsMange)
{
    StartTask(new DevCloudManageThread(oDevIdlist, bIsMange));
}

void DevCloudDetail::showMax()
{
    if (m_bMaximized) {
        showNormal();
        m_bMaximized = false;
    } else {
        showMaximized();
        m_bMaximized = true;
    }
}

void DevCloudDetail::OnTaskResult(int result, TaskThread* thread)
{
    // Only failures of manage tasks pop up an error, and other results and thread types pass
    // silently.
    if (result != 0 && dynamic_cast<DevCloudManageThread*>(thread))
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
}
