#pragma once
// "Upgrade": downloads a newer client package into a chosen folder (never opens or runs it).
#include "dialog_ex.h"
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QProgressBar;
class QFrame;
class QNetworkReply;

class LoginVerDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit LoginVerDlg(QWidget* parent);
    ~LoginVerDlg() override;

    void SetVersionInfo(const QString& version, const QString& address, bool showMessage);
    // Plain base name of the package from its URL; "download" when none is left.
    static QString PackageFileName(const QUrl& url);

private slots:
    void on_btnDownload_clicked();
    void on_btnCancel_clicked();
    void on_btnBrowse_clicked();
    void downloadProgress(qlonglong received, qlonglong total);
    void downloadFinished();
    void downloadReadyRead();
    void on_btnStop_clicked();

private:
    void SetIdle();

    QLabel* label = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* btnBrowse = nullptr;
    QProgressBar* progressBar = nullptr;
    QFrame* frame = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnStop = nullptr;

    QString m_address;
    QNetworkAccessManager m_net;
    QFile m_file;
    QPointer<QNetworkReply> m_reply;
    bool m_writeFailed = false;
};
