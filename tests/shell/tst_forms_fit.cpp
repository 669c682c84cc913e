#include "qv_test.h"
#include "CCommonUtil.h"
#include "login_dlg.h"
#include "common_search_edit.h"
#include "searchline_edit.h"
#include "shell_about_dlg.h"
#include "shell_custom_form.h"
#include "shell_customer_service_dlg.h"
#include "shell_module_access.h"
#include "shell_startup.h"
#include "shell_fit.h"
#include "shell_testutil.h"
#include "tree_add_channel_dialog.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

using namespace shelltest;

namespace {

// Share of light pixels in a grab: an unstyled strip on the dark style shows as light.
double lightShare(const QImage& img)
{
    qint64 light = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            light += QColor(img.pixel(x, y)).lightness() > 200 ? 1 : 0;
    return double(light) / double(qMax(1, img.width() * img.height()));
}

} // namespace

class TestFormsFit : public QObject
{
    Q_OBJECT

    // Shows the form at its size with the program's font and style, saves its picture when
    // QV_SHOTS names a folder, and returns the texts that do not fit.
    QStringList shown(QWidget* form, const QSize& size, const QString& name)
    {
        form->resize(size);
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            return {QStringLiteral("%1 not shown").arg(name)};
        form->resize(size);
        QCoreApplication::processEvents();
        const QImage img = form->grab().toImage();
        const QString dir = qEnvironmentVariable("QV_SHOTS");
        if (!dir.isEmpty())
            img.save(QDir(dir).filePath(name + QStringLiteral(".png")));
        m_lastLight = lightShare(img);
        return clippedTexts(form);
    }
    double m_lastLight = 0;
    QString m_clipped;
    bool fits(const QStringList& clipped)
    {
        m_clipped = clipped.join(QStringLiteral("; "));
        return clipped.isEmpty();
    }

private slots:
    void initTestCase()
    {
        resetSite();
        QApplication::setFont(ShellStartup::ChooseFont("Eng"));
        QVERIFY(ShellStartup::ApplyStyleSheet(QString::fromStdString(CCommonUtil::GetModulePath())));
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        LoginDlg::GetInstance()->hide();
    }

    void aboutDialog()
    {
        AboutDlg dlg(nullptr);
        QVERIFY2(fits(shown(&dlg, QSize(424, 240), "about")), qPrintable(m_clipped));
        QCOMPARE(dlg.size(), QSize(424, 240));
        // The copyright link is light on the dark dialog.
        auto* link = dlg.findChild<QLabel*>("lblCopyright");
        QVERIFY(link);
        QVERIFY(link->palette().color(QPalette::Link).lightness() > 128);
    }

    void customerServiceDialog()
    {
        CustomerServiceDlg dlg(nullptr);
        QVERIFY2(fits(shown(&dlg, QSize(658, 278), "customer_service")), qPrintable(m_clipped));
    }

    // The home page at the main window's restore size, for a user of every module and for one
    // of a few: whole tiles, and Basic buttons at the grid's spacing.
    void homePage_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("admin") << "admin";
        QTest::newRow("operator1") << "operator1";
    }
    void homePage()
    {
        QFETCH(QString, user);
        login(user.toLatin1().constData());
        CustomForm page(nullptr);
        page.RefreshPage();
        // 1078 x 768 less the title bar (62) and the status bar.
        QVERIFY2(fits(shown(&page, QSize(1078, 768 - 62 - 30), "home_" + user)), qPrintable(m_clipped));
        auto* basic = page.findChild<QGridLayout*>("grid3");
        QVERIFY(basic);
        QList<QWidget*> buttons;
        for (int i = 0; i < basic->count(); ++i)
            if (QWidget* w = basic->itemAt(i)->widget(); w && w->isVisible())
                buttons << w;
        std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (int i = 1; i < buttons.size(); ++i)
            QCOMPARE(buttons[i]->x() - buttons[i - 1]->geometry().right() - 1, 24);
        CServiceManager::GetInstance()->SessionLogout();
    }

    // Rows stay put when the clear button appears; the Login button is at least 268 x 40.
    void loginDialog()
    {
        LoginDlg* dlg = LoginDlg::GetInstance();
        dlg->InitLoginMode(LOGIN_MODE_START);
        QVERIFY2(fits(shown(dlg, dlg->size(), "login")), qPrintable(m_clipped));
        auto* user = dlg->findChild<QLineEdit*>("lineEdit_UserName");
        auto* pwd = dlg->findChild<QLineEdit*>("lineEdit_Pwd");
        auto* login = dlg->findChild<QPushButton*>("btnLogin");
        const QRect userBefore = user->geometry(), pwdBefore = pwd->geometry(), loginBefore = login->geometry();
        QTest::keyClicks(pwd, "x");
        QVERIFY(dlg->findChild<QPushButton*>("clearPassword")->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(user->geometry(), userBefore);
        QCOMPARE(pwd->geometry().topLeft(), pwdBefore.topLeft());
        QCOMPARE(pwd->height(), pwdBefore.height());
        QCOMPARE(login->geometry(), loginBefore);
        QVERIFY2(login->width() >= 268 && login->height() >= 40,
                 qPrintable(QStringLiteral("%1x%2").arg(login->width()).arg(login->height())));
        QVERIFY2(fits(clippedTexts(dlg)), qPrintable(m_clipped));
        pwd->clear();
        dlg->hide();
    }

    // Search boxes hold their placeholder's descenders.
    void searchBoxes()
    {
        QWidget holder;
        auto* box = new SearchEdit(&holder);
        box->setObjectName("TreeSearch");
        auto* line = new SearchLineEdit(&holder);
        line->setObjectName("SearchLine");
        line->setPlaceholderText(QStringLiteral("Keywords"));
        line->move(0, 40);
        QVERIFY2(fits(shown(&holder, QSize(240, 80), "search_boxes")), qPrintable(m_clipped));
    }

    // The Select Channels dialog is dark throughout.
    void selectChannelsDialog()
    {
        login("admin");
        AddChannelDialog dlg(1001, 1);
        QVERIFY2(fits(shown(&dlg, dlg.size(), "select_channels")), qPrintable(m_clipped));
        QVERIFY2(m_lastLight < 0.08, qPrintable(QString::number(m_lastLight)));
        CServiceManager::GetInstance()->SessionLogout();
    }
};

QV_TEST_CLASS(TestFormsFit)
#include "tst_forms_fit.moc"
