#pragma once
// Imports members into one library from a member file on a worker thread: progress, stop on
// close, and a table of the failed rows with their reasons.
#include "dialog_ex.h"
#include "svc_rec_face.h"
#include <QString>

class ImportBackground;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

class FaceImportDlg : public DialogEx
{
    Q_OBJECT
public:
    FaceImportDlg(qint64 nLibId, QWidget* parent = nullptr);
    ~FaceImportDlg() override;

    bool IsIdle() const { return m_bIdle; }
    QTableWidget* FailedTable() const { return tableWidget; }

signals:
    void download_template();
    void RefreshLater(bool, bool bRefresh);
    void SigStopImport();
    void import_file(qint64 nLibId, QString strFileName);

public slots:
    void OnCloseWindow() override;

private slots:
    void on_btnBrowse_clicked();
    void on_btnUpload_clicked();
    void on_btnClose_clicked();
    void OnShowImportMsg(QString strErrMsg);
    void OnShowImportMsg(CFaceInfo* pFaceInfo, QString strError);
    void OnSetProgress(int nProgress);

private:
    qint64 m_nLibId = -1;
    bool m_bIdle = true;
    bool m_bClosing = false; // teardown: queued reports are only freed
    QThread* m_pThread = nullptr;
    ImportBackground* m_pWorker = nullptr;
    QPushButton* btnDownload = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnUpload = nullptr;
    QFrame* oProgress = nullptr;
    QProgressBar* horizontalScrollBar = nullptr;
    QTableWidget* tableWidget = nullptr;
    QPushButton* btnClose = nullptr;
};
