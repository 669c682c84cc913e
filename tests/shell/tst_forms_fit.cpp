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

// Texts that do not fit the widget that shows them, as "name: text".
QStringList clippedTexts(QWidget* form)
{
    QStringList out;
    auto report = [&out](QWidget* w, const QString& text, int need, int have) {
        out << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || l->text().isEmpty())
            continue;
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int indent = l->indent() > 0 ? l->indent() : 0;
        const QFontMetrics fm(l->font());
        const bool rich = l->textFormat() == Qt::RichText
                          || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap())
                doc.setTextWidth(r.width());
            if (doc.idealWidth() > r.width() + 1 || doc.size().height() > r.height() + 1)
                report(l, doc.toPlainText(), int(doc.idealWidth()), r.width());
        } else if (l->wordWrap()) {
            const QRect need = fm.boundingRect(QRect(0, 0, r.width() - indent, 10000), Qt::TextWordWrap, l->text());
            if (need.height() > r.height() || need.width() > r.width() - indent)
                report(l, l->text(), need.height(), r.height());
        } else {
            // Widest line against the width, all lines against the height.
            int widest = 0;
            const QStringList lines = l->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                widest = qMax(widest, fm.horizontalAdvance(line));
            if (widest > r.width() - indent)
                report(l, l->text(), widest, r.width() - indent);
            else if (fm.height() * lines.size() > r.height() + 1)
                report(l, l->text() + " (height)", fm.height() * lines.size(), r.height());
        }
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(form) || b->text().isEmpty())
            continue;
        const int need = QFontMetrics(b->font()).horizontalAdvance(b->text());
        if (need > b->contentsRect().width())
            report(b, b->text(), need, b->contentsRect().width());
    }
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(form))
            continue;
        // The line edit's text area must hold the font's full height (descenders too).
        const QMargins m = e->textMargins();
        const int need = QFontMetrics(e->font()).height();
        const int have = e->contentsRect().height() - m.top() - m.bottom();
        if (need > have)
            report(e, e->placeholderText().isEmpty() ? e->text() : e->placeholderText(), need, have);
    }
    return out;
}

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
