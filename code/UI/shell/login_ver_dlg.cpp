/*
 * Builds the "Upgrade" dialog and downloads a package from the address given by SetVersionInfo
 * into the folder shown in the read-only path field. Download accepts only http and https, opens a
 * target file, then starts a GET on m_net. readyRead appends chunks to m_file, and progress moves
 * the bar. finished decides success from the network error, the HTTP status, the writes and the
 * flush. Success accepts the dialog and keeps the file. On failure or Stop the partial file is
 * removed and the idle buttons come back. Destroying the dialog mid-transfer also deletes the
 * file.
 */
#include "login_ver_dlg.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "my_messagbox.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Upper bound on redirect hops the request may follow.
constexpr int kMaxRedirects = 10;
}

LoginVerDlg::LoginVerDlg(QWidget* parent) : DialogEx(parent)
{
    SetTitle(tr("Upgrade"));
    setFixedSize(402, 280);
    auto* body = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 30, 0, 0);
    outer->addWidget(body);

    label = new QLabel(body);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumHeight(30);
    label_3 = new QLabel(tr("Download To"), body);
    lineEdit = new QLineEdit(body);
    lineEdit->setReadOnly(true);
    btnBrowse = new QPushButton(tr("Browse"), body);
    auto* oProgressPanel = new QWidget(body);
    oProgressPanel->setObjectName(QStringLiteral("oProgressPanel"));
    oProgressPanel->setFixedHeight(55);
    progressBar = new QProgressBar(oProgressPanel);
    progressBar->setTextVisible(false);
    progressBar->setFixedHeight(16);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    auto* progressLayout = new QVBoxLayout(oProgressPanel);
    progressLayout->addWidget(progressBar);

    frame = new QFrame(body);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* oDownloadPanel = new QWidget(frame);
    oDownloadPanel->setObjectName(QStringLiteral("oDownloadPanel"));
    btnDownload = new QPushButton(tr("Download"), oDownloadPanel);
    btnCancel = new QPushButton(tr("Cancel"), oDownloadPanel);
    btnStop = new QPushButton(tr("Stop"), oDownloadPanel);
    auto* buttons = new QHBoxLayout(oDownloadPanel);
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnStop);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(oDownloadPanel);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(lineEdit);
    folderRow->addWidget(btnBrowse);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(label);
    layout->addWidget(label_3);
    layout->addLayout(folderRow);
    layout->addWidget(oProgressPanel);
    layout->addStretch();
    layout->addWidget(frame);

    // The default folder is the module path that CCommonUtil reports; Browse can change it.
    lineEdit->setText(QString::fromStdString(CCommonUtil::GetModulePath()));
    // The progress bar and Stop are visible only while a transfer runs; SetIdle returns to this
    // state.
    progressBar->hide();
    btnStop->hide();

    btnBrowse->setObjectName(QStringLiteral("btnPublicNomal"));
    progressBar->setObjectName(QStringLiteral("ProgressBarUpdate"));
    frame->setObjectName(QStringLiteral("UpgradeFrame"));
    btnDownload->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnStop->setObjectName(QStringLiteral("btnOk"));

    connect(btnDownload, &QPushButton::clicked, this, &LoginVerDlg::on_btnDownload_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &LoginVerDlg::on_btnCancel_clicked);
    connect(btnBrowse, &QPushButton::clicked, this, &LoginVerDlg::on_btnBrowse_clicked);
    connect(btnStop, &QPushButton::clicked, this, &LoginVerDlg::on_btnStop_clicked);
}

LoginVerDlg::~LoginVerDlg()
{
    // The reply is disconnected before abort so that finishing it cannot call downloadFinished on
    // a dialog being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // A file still open means the transfer never finished, so the partial file is deleted.
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

void LoginVerDlg::SetVersionInfo(const QString& version, const QString& address, bool showMessage)
{
    label->setText(tr("A new version (%1) of client software is available. Please download and install.").arg(version));
    m_address = address;
    // The message shows only when showMessage is true; the address is kept unchecked until
    // on_btnDownload_clicked validates it.
    label->setVisible(showMessage);
}

QString LoginVerDlg::PackageFileName(const QUrl& url)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    // Text up to the last backslash is dropped, so a decoded "%5C" cannot add a folder part.
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    QString plain;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control && !QStringLiteral(":*?\"<>|").contains(c))
            plain += c;
    // Leading dots are stripped, so ".." cannot be produced; a name like "..." ends empty and
    // becomes "download".
    while (plain.startsWith(QLatin1Char('.')))
        plain.remove(0, 1);
    plain = plain.trimmed();
    return plain.isEmpty() ? QStringLiteral("download") : plain;
}

void LoginVerDlg::on_btnBrowse_clicked()
{
    QString dir = UiSeam::GetExistingDirectory(this, tr("Download Path"), lineEdit->text());
    // An empty result from the folder chooser keeps the current folder; either way the text ends
    // in "/" so a file name can be appended.
    if (dir.isEmpty())
        dir = lineEdit->text();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    lineEdit->setText(dir);
}

void LoginVerDlg::on_btnDownload_clicked()
{
    const QUrl url(m_address);
    const QString scheme = url.scheme().toLower();
    // Any other scheme, or an invalid URL, is logged and refused before a file is created.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        QV_LOG(4, QStringLiteral("Refused package address scheme \"%1\"").arg(scheme));
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("Failed to download."));
        return;
    }
    QString folder = lineEdit->text();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = folder + PackageFileName(url);
    // The extension splits off only if the last dot comes after the last slash. "/d/setup.v2.exe"
    // gives stem "/d/setup.v2" and ext ".exe". "/d/v1.0/setup" has no extension.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const bool hasExt = dot > path.lastIndexOf(QLatin1Char('/'));
    const QString stem = hasExt ? path.left(dot) : path;
    const QString ext = hasExt ? path.mid(dot) : QString();
    // The file written is GenSameFileName's result for this stem and extension, with the extension
    // appended.
    const QString target = QString::fromStdString(CCommonUtil::GenSameFileName(stem.toStdString(), ext.toStdString())) + ext;

    m_file.setFileName(target);
    // Truncate empties an existing file of that name. If opening fails, the message blames write
    // permission and no request is sent.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("You have no write permission to the directory. Please choose a different path."));
        return;
    }
    // Reset per download; a flag left set from an earlier failed write would make
    // downloadReadyRead drop every chunk.
    m_writeFailed = false;
    QNetworkRequest request(url);
    // Redirects are followed, but never from https to http, and only a few times.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // m_reply is a QPointer, so it reads null once the reply object is deleted.
    m_reply = m_net.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &LoginVerDlg::downloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &LoginVerDlg::downloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &LoginVerDlg::downloadReadyRead);

    btnBrowse->setEnabled(false);
    progressBar->setValue(0);
    progressBar->show();
    btnStop->show();
    btnDownload->hide();
    btnCancel->hide();
}

void LoginVerDlg::downloadReadyRead()
{
    // Once a write has failed or the reply is closed, no more data reaches the file.
    if (!m_reply || m_writeFailed || !m_reply->isOpen())
        return;
    const QByteArray data = m_reply->readAll();
    // A short write marks the failure and aborts the reply; downloadFinished then sees
    // m_writeFailed and deletes the file.
    if (m_file.write(data) != data.size()) {
        m_writeFailed = true;
        m_reply->abort();
    }
}

void LoginVerDlg::downloadProgress(qlonglong received, qlonglong total)
{
    // A total of 0 would divide by zero. An unknown size comes as -1, giving a negative value that
    // leaves the bar alone, e.g. 500*100/-1 = -50000. 5,000 of 20,000 bytes sets 25.
    if (total == 0) {
        QV_LOG(4, QStringLiteral("Total byte is 0"));
        return;
    }
    const qlonglong value = received * 100 / total;
    if (value >= 0)
        progressBar->setValue(static_cast<int>(value));
    // repaint draws the bar at once instead of waiting for the event loop.
    progressBar->repaint();
}

void LoginVerDlg::downloadFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Bytes still buffered in the reply are written before the file is flushed and closed.
    downloadReadyRead();
    const bool flushed = m_file.flush();
    m_file.close();
    // A reply with no status reads as 0 and fails the 200–299 test.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && !m_writeFailed
                    && flushed && m_file.error() == QFileDevice::NoError;
    // Clearing m_reply before deleteLater keeps the slots, Stop and the destructor from touching
    // the reply again.
    m_reply = nullptr;
    reply->deleteLater();
    if (!ok) {
        // Any failure deletes what was written, so a partial package never stays in the folder.
        m_file.remove();
        SetIdle();
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("Failed to download."));
        return;
    }
    // A reply may report no total (after a redirect too): the bar still ends full.
    progressBar->setValue(100);
    accept();
}

void LoginVerDlg::on_btnStop_clicked()
{
    // abort closes the reply and emits finished, so downloadFinished handles the partial file as a
    // failure before SetIdle runs.
    if (m_reply)
        m_reply->abort();
    SetIdle();
}

void LoginVerDlg::on_btnCancel_clicked()
{
    reject();
}

void LoginVerDlg::SetIdle()
{
    btnBrowse->setEnabled(true);
    btnDownload->show();
    btnCancel->show();
    progressBar->hide();
    btnStop->hide();
}
