// The title bar of the dialogs that give their title with SetTitle keeps it when shown.
#include "qv_test.h"
#include "admin_userinfo.h"
#include "dialog_title.h"
#include "login_clouddevice.h"
#include "login_lower_ver_dlg.h"
#include "login_ver_dlg.h"
#include "map_picdlg.h"
#include "map_playbackdlg.h"
#include "map_zoneedit.h"
#include "shell_about_dlg.h"
#include "shell_customer_service_dlg.h"
#include "shell_testutil.h"
#include "video_manual_snap.h"
#include <memory>

using MakeDialog = std::function<DialogEx*()>;
// Registering the factory type lets QTest store a std::function in a data column, which
// QTest::addColumn<MakeDialog> requires.
Q_DECLARE_METATYPE(MakeDialog)

class TestDialogTitles : public QObject
{
    Q_OBJECT
private slots:
    // Each row starts from a reset site with admin logged in, and cleanup logs out again, so no
    // session carries over from one row to the next.
    void init()
    {
        shelltest::resetSite();
        shelltest::login("admin");
    }
    void cleanup() { CServiceManager::GetInstance()->SessionLogout(); }

    void titleSurvivesShowing_data()
    {
        QTest::addColumn<MakeDialog>("make");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << MakeDialog([] {
            auto* d = new DialogEx;
            d->SetTitle(QStringLiteral("Plain"));
            return d;
        }) << "Plain";
        QTest::newRow("upgrade") << MakeDialog([] { return new LoginVerDlg(nullptr); }) << "Upgrade";
        QTest::newRow("version") << MakeDialog([] { return new LoginLowerVerDlg(nullptr); }) << "Version";
        QTest::newRow("select device") << MakeDialog([] { return new LoginCloudDevice(nullptr); }) << "Select Device";
        QTest::newRow("about") << MakeDialog([] { return new AboutDlg(nullptr); }) << "About Quorvex";
        QTest::newRow("customer service") << MakeDialog([] { return new CustomerServiceDlg(nullptr); })
                                          << "Customer Service";
        QTest::newRow("user info") << MakeDialog([] { return new UserInfo(nullptr); }) << "User Info";
        QTest::newRow("map pictures") << MakeDialog([] { return new MapPicDlg; }) << "Picture Management";
        QTest::newRow("add map") << MakeDialog([] {
            // The bean is static, so it outlives the lambda and every call reuses the same object;
            // its type is set before the editor is built from it.
            static CEmapPointBean zone;
            zone.type = 1;
            return new MapZoneEdit(zone);
        }) << "Add Map";
        QTest::newRow("map playback") << MakeDialog([] { return new MapPlaybackDlg; }) << "Playback";
        QTest::newRow("manual snapshot") << MakeDialog([] { return new ManualSnap(1); }) << "Manual Snapshot";
    }
    void titleSurvivesShowing()
    {
        QFETCH(MakeDialog, make);
        QFETCH(QString, title);
        // The unique_ptr deletes the dialog at the end of the row, even when a failed check
        // returns from the test early.
        std::unique_ptr<DialogEx> dlg(make());
        // findChild searches all descendants and returns the first DialogTitle it finds; the row
        // fails at once if there is none.
        auto* bar = dlg->findChild<DialogTitle*>();
        QVERIFY(bar);
        // The title is checked before the first show, after it, and again after hiding and
        // showing, so a showEvent that rewrote the text would fail one of the later checks.
        QCOMPARE(bar->GetTitle(), title);
        dlg->show();
        QCOMPARE(bar->GetTitle(), title);
        QCOMPARE(dlg->windowTitle(), title);
        // Shown again after hiding.
        dlg->hide();
        dlg->show();
        QCOMPARE(bar->GetTitle(), title);
    }
};

QV_TEST_CLASS(TestDialogTitles)
#include "tst_dialog_titles.moc"
