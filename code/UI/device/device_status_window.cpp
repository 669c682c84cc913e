/*
 * Builds the device status dialog and fills it from the service manager. RefreshStatus rebuilds
 * m_listAllBean with each accepted device followed by its cameras, then hands a copy to the worker
 * thread. It shows only the device rows in m_listShowBean, which the model reads directly. The
 * thread's recording and disk results arrive as queued signals and are written into both lists,
 * and unfolding a device copies its camera rows from the full list. Refreshes come from the button
 * or, while the check box is ticked, from a timer whose period is the spin box value in seconds.
 */
#include "device_status_window.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "device_status_modelex.h"
#include "device_status_tableview.h"
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QHideEvent>

void Ui::CStatusWindow::setupUi(QDialog* dlg)
{
    if (dlg->objectName().isEmpty())
        dlg->setObjectName(QStringLiteral("CStatusWindow"));
    dlg->resize(900, 546);
    horizontalLayout_2 = new QHBoxLayout(dlg);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->addSpacerItem(new QSpacerItem(40, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tableView = new DevStatusTableView(dlg);
    tableView->setObjectName(QStringLiteral("tableView"));
    verticalLayout->addWidget(tableView);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(9, -1, 9, 6);
    checkBox = new CustomCheck(dlg);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    horizontalLayout->addWidget(checkBox);
    spinBox = new QSpinBox(dlg);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    // The auto-refresh period is 10 to 99 seconds, 30 at first.
    spinBox->setMinimum(10);
    spinBox->setMaximum(99);
    spinBox->setValue(30);
    horizontalLayout->addWidget(spinBox);
    label = new QLabel(dlg);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    btnRefresh = new QPushButton(dlg);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    horizontalLayout->addWidget(btnRefresh);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnCancel = new QPushButton(dlg);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout->addWidget(btnCancel);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2->addLayout(verticalLayout);
    retranslateUi(dlg);
    // Connects on_checkBox_clicked and on_spinBox_valueChanged by these object names, so renaming
    // those two widgets would cut them off.
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::CStatusWindow::retranslateUi(QDialog* dlg)
{
    dlg->setWindowTitle(QCoreApplication::translate("CStatusWindow", "Status"));
    label->setText(QCoreApplication::translate("CStatusWindow", "s"));
    btnRefresh->setText(QCoreApplication::translate("CStatusWindow", "Refresh"));
    btnCancel->setText(QCoreApplication::translate("CStatusWindow", "Cancel"));
}

CStatusWindow::CStatusWindow(QWidget* parent)
    : DialogEx(parent)
    , ui(new Ui::CStatusWindow)
{
    ui->setupUi(this);
    ui->checkBox->setText(tr("Refresh every"));
    m_pTimer = new QTimer(this);
    // The model reads m_listShowBean in place; every change to that list needs m_pModel->Refresh
    // or a repaint to show.
    m_pModel = new EncodeDevStatusModelEx(ui->tableView, &m_listShowBean, nullptr);
    ui->tableView->setModel(m_pModel);
    const int widths[] = {300, 100, 150, 100, 75, 150};
    for (int c = 0; c < 6; ++c)
        ui->tableView->setColumnWidth(c, widths[c]);
    // The delegate is a member, so the destructor detaches it and the model from the view before
    // they go away.
    ui->tableView->setItemDelegate(&m_oDelegate);
    ui->tableView->setSortingEnabled(false);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnRefresh->setObjectName(QStringLiteral("btnPublic"));

    connect(ui->btnRefresh, &QPushButton::clicked, this, &CStatusWindow::OnClickBtnRefresh);
    connect(ui->btnCancel, &QPushButton::clicked, this, &CStatusWindow::OnClickBtnCancel);
    // Queued, because these signals come from the worker thread and the slots touch the lists and
    // the view.
    connect(&m_oRefreshThread, &RefreshStatusThread::rec_status_changed, this, &CStatusWindow::OnRecStatusChanged,
            Qt::QueuedConnection);
    connect(&m_oRefreshThread, &RefreshStatusThread::disk_status_changed, this, &CStatusWindow::OnDiskChanged,
            Qt::QueuedConnection);
    connect(ui->tableView, &DevStatusTableView::expand_row, this, &CStatusWindow::OnExpandRow);
    connect(ui->tableView, &QAbstractItemView::entered, this, &CStatusWindow::mouseEnterDevView);
    connect(m_pTimer, &QTimer::timeout, this, &CStatusWindow::OnAutoRefresh);
    setWindowFlags(windowFlags() | Qt::Dialog);
}

CStatusWindow::~CStatusWindow()
{
    // Asks the worker to stop and waits, so it cannot emit into a half-destroyed window.
    if (m_oRefreshThread.isRunning()) {
        m_oRefreshThread.m_bStop = true;
        m_oRefreshThread.wait();
    }
    HideDiskTip();
    delete m_pTimer;
    m_pTimer = nullptr;
    ui->tableView->setItemDelegate(nullptr);
    ui->tableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void CStatusWindow::OnClickBtnRefresh()
{
    RefreshStatus();
}

void CStatusWindow::OnAutoRefresh()
{
    RefreshStatus();
}

void CStatusWindow::OnClickBtnCancel()
{
    close();
}

void CStatusWindow::on_checkBox_clicked()
{
    if (ui->checkBox->isChecked()) {
        // Seconds to ms: the default 30 gives a 30000 ms period.
        m_pTimer->setInterval(ui->spinBox->value() * 1000);
        m_pTimer->start();
    } else {
        m_pTimer->stop();
    }
}

void CStatusWindow::on_spinBox_valueChanged(int nValue)
{
    m_pTimer->setInterval(nValue * 1000);
}

void CStatusWindow::RefreshStatus()
{
    m_mapDevCamera.clear();
    // On a failed query the old rows, the running thread and the table stay as they were.
    if (CServiceManager::GetInstance()->DevGetAllDevAndCameraMap(m_mapDevCamera) != 0)
        return;
    const QList<CDevStatusBean> previous = m_listAllBean;
    m_listAllBean.clear();
    for (const auto& entry : m_mapDevCamera) {
        CDeviceBean dev;
        if (CServiceManager::GetInstance()->DevGetElement(entry.first, dev) != 0)
            continue;
        const int kind = dev.deviceKind;
        // Only kinds 1 and 36869 (shown as NVR) and 2 and 36868 (shown as IPC) get rows. Devices
        // whose record cannot be read are skipped too.
        if (kind != 1 && kind != 36869 && kind != 2 && kind != 36868)
            continue;
        CDevStatusBean devBean;
        devBean.m_bIsDevice = 1;
        devBean.m_bHasCamera = !entry.second.empty();
        devBean.m_oDeviceBean = dev;
        m_listAllBean.append(devBean);
        for (const CCameraInfo& cam : entry.second) {
            CDevStatusBean camBean;
            camBean.m_bIsDevice = 0;
            camBean.m_oCameraInfo = cam;
            // Camera rows keep their device's id so OnExpandRow can find them later.
            camBean.m_nParentDevId = entry.first;
            m_listAllBean.append(camBean);
        }
    }
    // New rows take the recording flag of an equal row from the previous refresh, so the column
    // does not fall back to "false" until the thread reports. Disk info is not carried over.
    for (CDevStatusBean& bean : m_listAllBean)
        for (const CDevStatusBean& old : previous)
            if (old == bean)
                bean.m_bRecording = old.m_bRecording;
    StartStatusThread();
    // Rebuilding the shown list folds every device, because rows in m_listAllBean are never marked
    // expanded.
    LoadDeviceRows();
}

void CStatusWindow::StartStatusThread()
{
    // Only one worker runs at a time: a running one is stopped and waited for before it gets the
    // new copy of the rows.
    if (m_oRefreshThread.isRunning()) {
        m_oRefreshThread.m_bStop = true;
        m_oRefreshThread.wait();
    }
    m_oRefreshThread.m_bStop = false;
    m_oRefreshThread.m_listBean = m_listAllBean;
    m_oRefreshThread.start(QThread::InheritPriority);
}

void CStatusWindow::LoadDeviceRows()
{
    m_listShowBean.clear();
    for (const CDevStatusBean& bean : m_listAllBean)
        if (bean.m_bIsDevice != 0)
            m_listShowBean.append(bean);
    m_pModel->Refresh();
}

void CStatusWindow::OnExpandRow(int nRow)
{
    if (nRow < 0 || nRow >= m_listShowBean.size())
        return;
    CDevStatusBean& row = m_listShowBean[nRow];
    row.m_bExpanded = !row.m_bExpanded;
    if (row.m_bIsDevice == 0)
        return;
    const long long devId = row.m_oDeviceBean.deviceId;
    if (row.m_bExpanded) {
        // Cameras go right after the device, in m_listAllBean order: a device at row 2 with three
        // cameras fills rows 3 to 5.
        int at = nRow + 1;
        for (const CDevStatusBean& bean : m_listAllBean) {
            if (bean.m_bIsDevice == 0 && bean.m_nParentDevId == devId) {
                m_listShowBean.insert(at++, bean);
                m_pModel->Refresh();
            }
        }
    } else {
        // Walks backwards so removing a row does not shift the ones still to be checked.
        for (int i = m_listShowBean.size() - 1; i >= 0; --i) {
            const CDevStatusBean& bean = m_listShowBean.at(i);
            if (bean.m_bIsDevice == 0 && bean.m_nParentDevId == devId) {
                m_listShowBean.removeAt(i);
                m_pModel->Refresh();
            }
        }
    }
    m_pModel->Refresh();
}

void CStatusWindow::OnRecStatusChanged(QString strDevCode, bool bRecording)
{
    const std::string code = strDevCode.toStdString();
    // A row matches on its camera code or its device code. Both lists are updated so folding,
    // unfolding and the next refresh keep the flag.
    auto apply = [&](QList<CDevStatusBean>& list) {
        for (CDevStatusBean& bean : list)
            if (bean.m_oCameraInfo.strCode == code || bean.m_oDeviceBean.deviceCode == code)
                bean.m_bRecording = bRecording ? 1 : 0;
    };
    apply(m_listAllBean);
    apply(m_listShowBean);
    ui->tableView->viewport()->repaint();
}

void CStatusWindow::OnDiskChanged(long long lDevId, quintptr lParam)
{
    // The pointer is a heap CDiskListInfo passed as an integer through the queued signal. This
    // slot copies it into the matching device row of each list, then deletes it.
    auto* info = reinterpret_cast<CDiskListInfo*>(lParam);
    if (!info)
        return;
    auto apply = [&](QList<CDevStatusBean>& list) {
        for (CDevStatusBean& bean : list) {
            if (bean.m_bIsDevice != 0 && bean.m_oDeviceBean.deviceId == lDevId) {
                bean.m_oDiskInfo = *info;
                break;
            }
        }
    };
    apply(m_listAllBean);
    apply(m_listShowBean);
    delete info;
    ui->tableView->viewport()->repaint();
}

void CStatusWindow::mouseEnterDevView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
    const int row = index.row();
    if (index.column() == 5 && row >= 0 && row < m_listShowBean.size()) {
        const CDiskListInfo& disks = m_listShowBean.at(row).m_oDiskInfo;
        // A disk tool tip shows only in column 5 and only when the state is neither -1 nor 0. It
        // has one line per disk, such as "Disk1 : Running".
        if (disks.nState != -1 && disks.nState != 0) {
            QStringList lines;
            for (const CDiskInfo& d : disks.listDisk) {
                QString state;
                switch (d.nState) {
                case 0: state = tr("No disk"); break;
                case 1: state = tr("Not formatted"); break;
                case 2: state = tr("Formatting"); break;
                case 3: state = tr("Running"); break;
                case 4: state = tr("Sleeping"); break;
                case 5: state = tr("Abnormal"); break;
                default: state = QStringLiteral("--"); break;
                }
                lines << tr("Disk") + QString::number(d.nDiskNo) + QStringLiteral(" : ") + state;
            }
            // The original palette is saved only once, so a second red tip does not overwrite it
            // with the red one.
            if (!m_bTipPaletteChanged) {
                m_oldTipPalette = QToolTip::palette();
                m_bTipPaletteChanged = true;
            }
            QToolTip::setPalette(QPalette(QColor(255, 0, 0, 255)));
            QToolTip::showText(QCursor::pos(), lines.join(QLatin1Char('\n')));
            return;
        }
    }
    HideDiskTip();
}

void CStatusWindow::HideDiskTip()
{
    // An empty text hides whatever tip is showing.
    QToolTip::showText(QPoint(0, 0), QString());
    // Other tool tips keep their own colours.
    if (m_bTipPaletteChanged) {
        QToolTip::setPalette(m_oldTipPalette);
        m_bTipPaletteChanged = false;
    }
}

void CStatusWindow::hideEvent(QHideEvent* event)
{
    // Hiding the dialog also removes its disk tip and restores the palette.
    HideDiskTip();
    DialogEx::hideEvent(event);
}
