/*
 * Member import dialog. It owns a thread and an ImportBackground worker moved onto that thread,
 * and the Import button queues import_file with the chosen path. Messages from the worker pop up,
 * failed rows fill the table, and progress 100 marks the end of the run and restores the buttons.
 * RefreshLater holds the library page's member refresh during a run and lifts it afterwards.
 * Closing during a run asks first and stops the worker, and the destructor joins the thread and
 * drains the reports still queued.
 */
#include "face_importdlg.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "face_importbackground.h"
#include "face_libform.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {
void LogImportdlg(int level, int line, const QString& text)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/face_importdlg", line, text);
}
} // namespace

FaceImportDlg::FaceImportDlg(qint64 nLibId, QWidget* parent) : DialogEx(parent)
{
    // Registered so that CFaceInfo* can travel through the queued show_error_msg connection.
    qRegisterMetaType<CFaceInfo*>("CFaceInfo*");
    setObjectName(QStringLiteral("FaceImportDlg"));
    resize(839, 635);
    setWindowTitle(tr("Import Data"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(0, 40, 0, 0);
    auto* body = new QVBoxLayout;
    body->setSpacing(10);
    body->setContentsMargins(14, 0, 14, 14);

    auto* row1 = new QHBoxLayout;
    row1->setContentsMargins(20, 0, 0, 0);
    auto* label_2 = new QLabel(tr("Note: Make sure each photo is less than 512K, and the file to import complies with the template."), this);
    btnDownload = new QPushButton(tr("Download Template"), this);
    row1->addWidget(label_2);
    row1->addWidget(btnDownload);
    row1->addStretch(1);
    body->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->setSpacing(10);
    row2->setContentsMargins(20, 0, 20, 0);
    row2->addWidget(new QLabel(tr("File Path"), this));
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(0);
    lineEdit = new QLineEdit(this);
    // Read-only: only Browse sets the path.
    lineEdit->setReadOnly(true);
    btnBrowse = new QPushButton(tr("Browse..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setMaximumHeight(25);
    pathRow->addWidget(lineEdit);
    pathRow->addWidget(btnBrowse);
    row2->addLayout(pathRow, 1);
    btnUpload = new QPushButton(tr("Import"), this);
    row2->addWidget(btnUpload);
    body->addLayout(row2);

    oProgress = new QFrame(this);
    oProgress->setObjectName(QStringLiteral("oProgress"));
    auto* row3 = new QHBoxLayout(oProgress);
    row3->setSpacing(10);
    row3->setContentsMargins(20, 0, 20, 0);
    horizontalScrollBar = new QProgressBar(oProgress);
    horizontalScrollBar->setMinimumWidth(600);
    horizontalScrollBar->setAlignment(Qt::AlignCenter);
    row3->addWidget(horizontalScrollBar);
    row3->addWidget(new QLabel(tr("Importing data"), oProgress));
    row3->addStretch(1);
    body->addWidget(oProgress);

    auto* row4 = new QHBoxLayout;
    row4->addWidget(new QLabel(tr("Failed Items"), this));
    row4->addStretch(1);
    body->addLayout(row4);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    body->addWidget(tableWidget, 1);
    outer->addLayout(body, 1);

    auto* downframe = new QFrame(this);
    downframe->setMinimumHeight(40);
    auto* bottom = new QHBoxLayout(downframe);
    bottom->setSpacing(0);
    bottom->setContentsMargins(14, 10, 14, 10);
    bottom->addStretch(1);
    btnClose = new QPushButton(tr("Close"), downframe);
    bottom->addWidget(btnClose);
    outer->addWidget(downframe);

    connect(btnBrowse, &QPushButton::clicked, this, &FaceImportDlg::on_btnBrowse_clicked);
    connect(btnUpload, &QPushButton::clicked, this, &FaceImportDlg::on_btnUpload_clicked);
    connect(btnClose, &QPushButton::clicked, this, &FaceImportDlg::on_btnClose_clicked);
    label_2->setObjectName(QStringLiteral("TipText"));
    btnDownload->setObjectName(QStringLiteral("CommandBrowseBtn"));
    lineEdit->setObjectName(QStringLiteral("Edit"));
    btnUpload->setObjectName(QStringLiteral("btnFirst"));
    horizontalScrollBar->setObjectName(QStringLiteral("UploadProcessBar"));
    downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    btnClose->setObjectName(QStringLiteral("btnCancel"));

    // Neither object has a parent. The worker is moved to the thread so its slots run there, and
    // the destructor stops and deletes both.
    m_pThread = new QThread;
    m_pWorker = new ImportBackground;
    m_pWorker->moveToThread(m_pThread);
    m_pThread->start();
    m_nLibId = nLibId;
    // The dialog is idle until Import starts, and OnSetProgress(100) makes it idle again.
    m_bIdle = true;
    horizontalScrollBar->setRange(0, 100);
    horizontalScrollBar->setValue(0);
    // Hidden until a run starts, and hidden again when progress reaches 100.
    oProgress->hide();

    tableWidget->setColumnCount(7);
    tableWidget->setHorizontalHeaderLabels({tr("Name"), tr("Gender"), tr("Date of Birth"), tr("Native Place"),
                                            tr("ID Type"), tr("ID No."), tr("Error Info")});
    // Widths for the first six columns; the seventh, the error text, stretches.
    const int widths[] = {100, 70, 100, 90, 90, 120};
    for (int i = 0; i < 6; ++i)
        tableWidget->setColumnWidth(i, widths[i]);
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->verticalHeader()->setDefaultSectionSize(25);
    tableWidget->verticalHeader()->hide();
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setMouseTracking(true);

    // Every report of the worker is queued, so messages, rows and progress arrive in the order
    // they were sent, and the worker never waits for this thread.
    connect(m_pWorker, qOverload<QString>(&ImportBackground::show_error_msg), this,
            qOverload<QString>(&FaceImportDlg::OnShowImportMsg), Qt::QueuedConnection);
    connect(m_pWorker, qOverload<CFaceInfo*, QString>(&ImportBackground::show_error_msg), this,
            qOverload<CFaceInfo*, QString>(&FaceImportDlg::OnShowImportMsg), Qt::QueuedConnection);
    connect(m_pWorker, &ImportBackground::set_progress, this, &FaceImportDlg::OnSetProgress, Qt::QueuedConnection);
    connect(this, &FaceImportDlg::import_file, m_pWorker, &ImportBackground::OnImportFile, Qt::QueuedConnection);
    // Direct, so the flag is set at once on this thread while the worker's own queue is busy with
    // the running import; the flag is atomic for this reason.
    connect(this, &FaceImportDlg::SigStopImport, m_pWorker, &ImportBackground::OnStopImport, Qt::DirectConnection);
    // Forwards the button press; the library page connects this signal to its template download.
    connect(btnDownload, &QPushButton::clicked, this, &FaceImportDlg::download_template);
}

FaceImportDlg::~FaceImportDlg()
{
    // An import is still running: stop it, and let the library page resume without a requery.
    if (!m_bIdle) {
        emit SigStopImport();
        emit RefreshLater(false, false);
    }
    // Called directly in every case, so the worker sees the stop even when no run was marked busy.
    m_pWorker->OnStopImport();
    m_pThread->quit();
    // Returns once the worker's current slot has finished and its thread loop has ended.
    m_pThread->wait();
    // Reports still queued for this dialog: their records are freed, nothing is shown.
    m_bClosing = true;
    // With the thread joined, no new report can arrive; the queued slot calls run right here,
    // before the dialog's members are destroyed.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // The thread has already stopped, so deleting the worker afterwards cannot race with its
    // slots.
    delete m_pThread;
    delete m_pWorker;
}

void FaceImportDlg::on_btnBrowse_clicked()
{
    const QString path = UiSeam::GetOpenFileName(this, tr("Select File"), QString(), tr("Import File(*.csv)"));
    if (path.isEmpty())
        return;
    QString converted;
    // The field shows the path as CCommonUtil::ConvertFolderPath returns it, and that text is what
    // the worker opens.
    CCommonUtil::ConvertFolderPath(path, converted);
    lineEdit->setText(converted);
}

void FaceImportDlg::on_btnUpload_clicked()
{
    if (lineEdit->text().isEmpty()) {
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("Please select the file to import."));
        return;
    }
    // Failed rows from an earlier run are dropped.
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
    btnBrowse->setEnabled(false);
    btnUpload->setEnabled(false);
    horizontalScrollBar->setValue(0);
    oProgress->show();
    m_bIdle = false;
    // Holds the library page's member refresh until the run ends; OnSetProgress(100) or closing
    // the dialog lifts the hold.
    emit RefreshLater(true, true);
    // Queued to the worker thread, so this dialog keeps handling events while the import runs.
    emit import_file(m_nLibId, lineEdit->text());
}

void FaceImportDlg::OnShowImportMsg(QString strErrMsg)
{
    if (m_bClosing)
        return;
    // Messages with no record attached (open failure, empty file, import finished) pop up; failed
    // members go to the table instead.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strErrMsg));
}

void FaceImportDlg::OnShowImportMsg(CFaceInfo* pFaceInfo, QString strError)
{
    // Logged and dropped, since there is nothing to free.
    if (!pFaceInfo) {
        LogImportdlg(4, __LINE__, QStringLiteral("pFaceInfo is null"));
        return;
    }
    if (!m_bClosing) {
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        // Gender shows male for any nonzero nGender, and native place joins country, province and
        // city with spaces.
        const QStringList cells{
            QString::fromStdString(pFaceInfo->strName), FaceLibForm::GenderText(pFaceInfo->nGender != 0),
            QString::fromStdString(pFaceInfo->strBirthday),
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromStdString(pFaceInfo->strCountry), QString::fromStdString(pFaceInfo->strProvince),
                     QString::fromStdString(pFaceInfo->strCity)),
            FaceLibForm::IdTypeText(pFaceInfo->nIdType), QString::fromStdString(pFaceInfo->strIdNo), strError};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            item->setToolTip(cells.at(c));
            tableWidget->setItem(row, c, item);
        }
    }
    // Freed on every path past the null check, including during teardown, because the worker hands
    // ownership over with each report.
    delete pFaceInfo;
}

void FaceImportDlg::OnSetProgress(int nProgress)
{
    if (m_bClosing)
        return;
    horizontalScrollBar->setValue(nProgress);
    // Values below 100 only move the bar; 100 from the worker ends any run, whether it succeeded
    // or not.
    if (nProgress != 100)
        return;
    oProgress->hide();
    btnBrowse->setEnabled(true);
    btnUpload->setEnabled(true);
    m_bIdle = true;
    // Lifts the hold on the library page and requeries the current library.
    emit RefreshLater(false, true);
}

void FaceImportDlg::on_btnClose_clicked()
{
    // Nothing is running, so the dialog closes at once without asking.
    if (m_bIdle) {
        reject();
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Closing the page will stop face data import. Continue?")) != 1)
        return;
    // The question box runs its own event loop, so the run may have reached 100 in the meantime;
    // in that case there is nothing left to stop.
    if (!m_bIdle) {
        emit SigStopImport();
        emit RefreshLater(false, true);
    }
    reject();
}

void FaceImportDlg::OnCloseWindow()
{
    // Closing the window takes the same confirm-and-stop path as the Close button.
    on_btnClose_clicked();
}
