/*
 * Qt Test cases for LoginVerDlg, which downloads an upgrade package into a folder the user picks,
 * for its PackageFileName sanitising, and for LoginLowerVerDlg. A local TestHttpServer plays the
 * download site, answering by path prefix. UiSeam answers folder-picker requests with a temporary
 * directory and records every other message, so each case can check both the files left on disk
 * and the texts shown.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "login_lower_ver_dlg.h"
#include "login_ver_dlg.h"
#include "shell_about_dlg.h"
#include "svc_testing.h"
#include "uiseam.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// A small HTTP server: "/pkg/..." 200 with a body, "/moved/..." 302 to "/pkg/...",
// "/hang/..." half a body and no end, anything else 404.
class TestHttpServer : public QTcpServer
{
public:
    // Body sent for "/pkg/" paths; at 200000 bytes the transfer spans several progress updates.
    QByteArray body = QByteArray(200000, 'q');
    // Sockets of "/hang/" requests, kept open so the client waits until Stop is clicked.
    QList<QTcpSocket*> hanging;

    TestHttpServer()
    {
        // Any free local port; url() reads it back through serverPort.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this]() {
            // Drains every pending connection; each socket is answered on its first readyRead.
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s]() { answer(s); });
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }

private:
    void answer(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
        // The second space-separated token of the request line, for example "/pkg/client.bin" from
        // "GET /pkg/client.bin HTTP/1.1".
        const QByteArray path = request.split(' ').value(1);
        if (path.startsWith("/pkg/")) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            s->disconnectFromHost();
        } else if (path.startsWith("/moved/")) {
            // mid(7) drops the seven characters of "/moved/", so "/moved/client.bin" redirects to
            // "/pkg/client.bin".
            s->write("HTTP/1.1 302 Found\r\nLocation: /pkg/" + path.mid(7) + "\r\nContent-Length: 0\r\n\r\n");
        } else if (path.startsWith("/hang/")) {
            // Announces the full length but sends only 1000 bytes and never closes, so the
            // download stalls.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(1000));
            hanging << s;
        } else {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            s->disconnectFromHost();
        }
    }
};

QPushButton* button(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestLoginVerDlg : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    // Handler that records each message text and answers with a default Reply.
    UiSeam::Handler recorder()
    {
        return [this](const UiSeam::Request& r) {
            m_messages << r.text;
            return UiSeam::Reply{};
        };
    }

private slots:
    void init() { m_messages.clear(); }

    void fileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://h/a/client_1.2.tar.gz" << "client_1.2.tar.gz";
        QTest::newRow("trailing slash") << "http://h/a/" << "download";
        // Decoded separators are cut away along with everything before them, leaving "evil.sh".
        QTest::newRow("encoded separator") << "http://h/a/..%2F..%2Fevil.sh" << "evil.sh";
        // A name that decodes to ".." falls back to "download", as an empty one does.
        QTest::newRow("dot dot") << "http://h/a/%2E%2E" << "download";
        QTest::newRow("backslash") << "http://h/a/x%5C..%5Cy.exe" << "y.exe";
        // The decoded line feed is dropped, so "b%0Ac.bin" becomes "bc.bin".
        QTest::newRow("control") << "http://h/a/b%0Ac.bin" << "bc.bin";
        QTest::newRow("hidden") << "http://h/.bashrc" << "bashrc";
    }
    void fileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(LoginVerDlg::PackageFileName(QUrl(url)), name);
    }

    // Direct and redirected downloads land beside an existing file of the same name.
    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("direct") << "/pkg/client.bin";
        QTest::newRow("redirect") << "/moved/client.bin";
    }
    void download()
    {
        QFETCH(QString, path);
        TestHttpServer server;
        QTemporaryDir dir;
        // A file of the same name already exists, so the download must land in "client(1).bin" and
        // leave this one holding "old".
        QFile existing(dir.filePath("client.bin"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::ExistingDirectory)
                reply.path = dir.path();
            else
                m_messages << r.text;
            return reply;
        });
        LoginVerDlg dlg(nullptr);
        dlg.show();
        dlg.SetVersionInfo("2.0", server.url(path), true);
        QTest::mouseClick(button(&dlg, "Browse"), Qt::LeftButton);
        // The chosen folder is shown with a trailing slash.
        QCOMPARE(dlg.findChild<QLineEdit*>()->text(), dir.path() + "/");
        auto* bar = dlg.findChild<QProgressBar*>("ProgressBarUpdate");
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
        QSignalSpy done(&dlg, &QDialog::accepted);
        QTest::mouseClick(button(&dlg, "Download"), Qt::LeftButton);
        // While the download runs, the progress bar and Stop are shown and Download is hidden.
        QVERIFY(!bar->isHidden());
        QVERIFY(!button(&dlg, "Stop")->isHidden());
        QVERIFY(button(&dlg, "Download")->isHidden());
        QVERIFY(done.wait(10000));
        // Result 1 on a finished download, with no message shown and the last progress value at
        // 100.
        QCOMPARE(dlg.result(), 1);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(values.last(), 100);
        QFile got(dir.filePath("client(1).bin"));
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(got.readAll(), server.body);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("old"));
    }

    // 404, Stop, a non-HTTP address and an unwritable folder fail with no file left behind.
    void failure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << "/missing/client.bin" << false << "Failed to download.";
        QTest::newRow("stop") << "/hang/client.bin" << true << "Failed to download.";
        QTest::newRow("file scheme") << "file:///etc/passwd" << false << "Failed to download.";
        QTest::newRow("read-only folder") << "/pkg/client.bin" << false
                                          << "You have no write permission to the directory. Please choose a different path.";
    }
    void failure()
    {
        QFETCH(QString, path);
        QFETCH(bool, stop);
        QFETCH(QString, message);
        TestHttpServer server;
        QTemporaryDir dir;
        // The read-only row is recognised by its message text.
        const bool readOnly = message.startsWith("You");
        QString folder = dir.path();
        if (readOnly) {
            folder = dir.filePath("ro");
            QDir().mkpath(folder);
            // Owner read and execute only; when the folder stays writable anyway, for example for
            // a privileged user, the row is skipped.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(folder).isWritable())
                QSKIP("running with rights that ignore folder permissions");
        }
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::ExistingDirectory)
                reply.path = folder;
            else
                m_messages << r.text;
            return reply;
        });
        LoginVerDlg dlg(nullptr);
        dlg.show();
        // A path not starting with '/' is used as the whole address, which is how the file scheme
        // row is passed.
        dlg.SetVersionInfo("2.0", path.startsWith("/") ? server.url(path) : path, true);
        QTest::mouseClick(button(&dlg, "Browse"), Qt::LeftButton);
        QTest::mouseClick(button(&dlg, "Download"), Qt::LeftButton);
        if (stop) {
            // Stop is clicked only once the server holds the hanging socket, so it interrupts a
            // transfer in progress.
            QTRY_VERIFY_WITH_TIMEOUT(!server.hanging.isEmpty(), 10000);
            QTest::mouseClick(button(&dlg, "Stop"), Qt::LeftButton);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_messages, QStringList{message}, 10000);
        QCOMPARE(dlg.result(), 0);
        // After a failure the buttons return to their idle state: Download, Cancel and Browse are
        // usable again and Stop is hidden.
        QVERIFY(!button(&dlg, "Download")->isHidden());
        QVERIFY(!button(&dlg, "Cancel")->isHidden());
        QVERIFY(button(&dlg, "Stop")->isHidden());
        QVERIFY(button(&dlg, "Browse")->isEnabled());
        // The folder must hold no file at all, not even a partial download.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    // The first line names the build the About dialog shows when no version text is customised.
    void lowerVersionNamesTheBuild()
    {
        // The failed configuration read gives the About dialog no custom version text, so it shows
        // the build.
        SvcTesting::FailNext("GetSysConfig", 1);
        AboutDlg about(nullptr);
        const QString build = about.findChild<QLabel*>("lblOutVer")->text();
        LoginLowerVerDlg dlg(nullptr);
        QStringList lines;
        for (QLabel* l : dlg.findChildren<QLabel*>())
            lines << l->text();
        QVERIFY2(lines.contains(QStringLiteral("A new VMS version (%1) is available. Please upgrade.").arg(build)),
                 qPrintable(lines.join('\n')));
    }

    void lowerVersion_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        // Download gives 0, Continue 1, and both Cancel and Escape give 2.
        QTest::newRow("download") << "Download" << 0;
        QTest::newRow("continue") << "Continue" << 1;
        QTest::newRow("cancel") << "Cancel" << 2;
        QTest::newRow("escape") << "" << 2;
    }
    void lowerVersion()
    {
        QFETCH(QString, action);
        QFETCH(int, result);
        LoginLowerVerDlg dlg(nullptr);
        // -5 as the starting result shows that the button or key really set the result.
        dlg.setResult(-5);
        dlg.show();
        if (action.isEmpty())
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(button(&dlg, action), Qt::LeftButton);
        QCOMPARE(dlg.result(), result);
        QVERIFY(!dlg.isVisible());
    }
};

QV_TEST_CLASS(TestLoginVerDlg)
#include "tst_login_ver_dlg.moc"
