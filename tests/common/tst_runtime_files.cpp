// Files placed beside the executable at build time: style sheet, translations, readings.
#include "qv_test.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

// Builds a path relative to the running executable's folder.
QString outFile(const QString& rel)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + rel;
}

// Returns an empty string when the file cannot be opened, which styleSheetStylesNamedObjects
// checks for.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Filled by collect with warnings and worse while that handler is installed.
QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << msg;
}

} // namespace

class TestRuntimeFiles : public QObject {
    Q_OBJECT
private slots:
    // Clears the application style sheet, so one row's theme does not carry into the next.
    void cleanup() { qApp->setStyleSheet(QString()); }

    // The theme parses and gives the named objects their look.
    void styleSheetStylesNamedObjects_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("main button") << "btnOk" << true << QColor(0x3d, 0x8f, 0xe0);
        QTest::newRow("other button") << "btnCancel" << true << QColor(0x2b, 0x32, 0x3b);
        QTest::newRow("dialog title") << "FrameTitle" << false << QColor(0x25, 0x2b, 0x33);
        QTest::newRow("button band") << "PanelBackground8" << false << QColor(0x25, 0x2b, 0x33);
        QTest::newRow("pop-up body") << "InfoBody" << false << QColor(0x25, 0x2b, 0x33);
    }
    // Installs the collecting handler while the sheet is applied and the widget painted, so any
    // parse warning fails the row; the old handler is restored before the checks.
    void styleSheetStylesNamedObjects()
    {
        QFETCH(QString, objectName);
        QFETCH(bool, button);
        QFETCH(QColor, fill);
        const QString qss = readText(outFile(QStringLiteral("res/style_quorvex.qss")));
        QVERIFY(!qss.isEmpty());
        g_warnings.clear();
        const QtMessageHandler old = qInstallMessageHandler(collect);
        qApp->setStyleSheet(qss);
        QDialog dlg;
        // Named DialogBK like the shared dialogs, so the child is styled inside the same parent as
        // in the application.
        dlg.setObjectName(QStringLiteral("DialogBK"));
        auto* lay = new QVBoxLayout(&dlg);
        QWidget* w = button ? static_cast<QWidget*>(new QPushButton(QStringLiteral("OK"), &dlg))
                            : static_cast<QWidget*>(new QFrame(&dlg));
        w->setObjectName(objectName);
        w->setMinimumSize(80, 30);
        lay->addWidget(w);
        dlg.resize(200, 100);
        // ensurePolished applies the sheet before grab renders the widget to an image.
        dlg.ensurePolished();
        const QImage img = w->grab().toImage();
        qInstallMessageHandler(old);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
        // Sample inside the border, away from the text.
        QCOMPARE(QColor(img.pixel(6, img.height() - 6)).name(), fill.name());
    }

    // Each object name the shared widgets give for the theme has a rule.
    void styleSheetHasRules_data()
    {
        QTest::addColumn<QString>("objectName");
        // The names are spelled exactly as the widgets set them, irregular spellings included,
        // because a rule matches only the exact name.
        for (const char* n : {"DialogBK", "WidgetBK", "FrameTitle", "FrameMaxRestore", "FrameClose", "btnOk", "btnCancel",
                              "PanelBackground8", "PanelBackgroud", "PopIcon", "Poplabel", "InfoBody", "Infolabel",
                              "TreeShowLine", "PopFrameClosed", "CommandLinkBtn", "btnStep", "ResetBtn", "IPEdit",
                              "CustomTabBtn", "SubCustomTabBar", "ScenePanelFrame", "AddChannel", "ScenebtnDel",
                              "CustomTabPane", "MainCustomTabAdd", "FrameStatue", "FrameAlarm", "FrameTask", "MultiDown",
                              "LoadingPic", "LogoIcon", "CopyrightIcon", "QRCode", "CustomLable", "FlagLabel",
                              "MainFrameTitle", "LangComboBox", "CloseBtn1", "CloseBtn4", "PopWindBackgroud", "PopWindTitle",
                              "SpilitLabel", "FramePop", "FramePopTitle", "Screen1", "ScreenMN", "MyMessagBox",
                              "BtnCustomDate"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void styleSheetHasRules()
    {
        QFETCH(QString, objectName);
        // Static, so the file is read once for all rows.
        static const QString qss = readText(outFile(QStringLiteral("res/style_quorvex.qss")));
        // The lookahead keeps a name from matching inside a longer one, so a rule for #btnOkay
        // would not count for btnOk.
        const QRegularExpression rule(QStringLiteral("#%1(?![A-Za-z0-9_])").arg(objectName));
        QVERIFY2(rule.match(qss).hasMatch(), qPrintable(objectName));
    }

    void translationLoads_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::newRow("message box OK") << "MyMessagBox" << "OK" << QStringLiteral("确定");
        QTest::newRow("message box Cancel") << "MyMessagBox" << "Cancel" << QStringLiteral("取消");
        QTest::newRow("pop-up History") << "PopInfo" << "History" << QStringLiteral("历史");
        QTest::newRow("untranslated text") << "MyMessagBox" << "Not in the file" << QString();
    }
    void translationLoads()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QTranslator tr;
        // Loads lang_Chs.qm from the lang folder beside the executable.
        QVERIFY(tr.load(QStringLiteral("lang_Chs.qm"), outFile(QStringLiteral("lang"))));
        // translate returns an empty string for text the file does not contain, which the last row
        // expects.
        QCOMPARE(tr.translate(qPrintable(context), qPrintable(source)), translation);
    }

    void readingsFileHasMandarin()
    {
        QFile f(outFile(QStringLiteral("res/Unihan_Readings.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&f);
        // Forces UTF-8 rather than the locale's codec, so the tone mark compares correctly.
        in.setCodec("UTF-8");
        QString found;
        // Stops at the first line for that code point's kMandarin field and keeps the text after
        // its second tab.
        while (!in.atEnd() && found.isEmpty()) {
            const QString l = in.readLine();
            if (l.startsWith(QLatin1String("U+4E2D\tkMandarin\t")))
                found = l.section(QLatin1Char('\t'), 2);
        }
        QCOMPARE(found, QStringLiteral("zhōng"));
    }
};

QV_TEST_CLASS(TestRuntimeFiles)
#include "tst_runtime_files.moc"
