/*
 * Checks the Simplified Chinese translation file against the texts lupdate extracts from the
 * source tree. initTestCase runs lupdate into a temporary directory and reads the extract and
 * lang_Chs.ts into maps keyed by tsKey(context, source). The tests then compare the two key sets
 * both ways, and require each text to have finished translations that keep its place markers. The
 * last test checks that a fresh lupdate run leaves a copy of the file byte for byte unchanged.
 */
#include "qv_test.h"
#include "shell_ts_file.h"
#include <QTemporaryDir>

using namespace shelltest;

// The Simplified Chinese translation against the texts lupdate finds in code/.
class TestTranslationFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TsMessages m_code;   // lupdate's extract of code/
    TsMessages m_chs;    // res/lang/lang_Chs.ts
    // The path is resolved from the test's source directory, not the build directory.
    QString chsPath() const { return QDir(qvtest::sourceDir()).filePath(QStringLiteral("res/lang/lang_Chs.ts")); }

    static QString listed(const QStringList& items)
    {
        // Long failure lists are cut to 25 entries: 30 items print as "30 message(s):", then 25
        // lines, then "... 5 more".
        QStringList shown = items.mid(0, 25);
        if (items.size() > shown.size())
            shown << QStringLiteral("... %1 more").arg(items.size() - shown.size());
        return QStringLiteral("%1 message(s):\n  ").arg(items.size()) + shown.join(QStringLiteral("\n  "));
    }
    static QString shown(const TsMessage& m) { return m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"'); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString extract = m_dir.filePath(QStringLiteral("extract.ts"));
        QString output;
        // lupdate's output is kept so that a failed run shows it.
        QVERIFY2(runLupdate(qvtest::sourceDir(), extract, QStringLiteral("zh_CN"), &output), qPrintable(output));
        QString error;
        m_code = readTs(extract, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A floor on the extract size makes an extraction that found almost nothing fail, instead
        // of passing as a near-empty match.
        QVERIFY(m_code.size() > 1000);
        m_chs = readTs(chsPath(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Every text of the code has its message, and no message is left of a text that is gone.
    void messagesMatchTheCode()
    {
        QStringList missing, stale;
        for (const TsMessage& m : m_code)
            if (!m_chs.contains(tsKey(m.context, m.source)))
                missing << shown(m);
        for (const TsMessage& m : m_chs)
            if (!m_code.contains(tsKey(m.context, m.source)))
                stale << shown(m);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in lang_Chs.ts, ") + listed(missing)));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer in the code, ") + listed(stale)));
    }

    // Each text of the code has a finished, non-empty translation that keeps the source's place
    // markers (in every plural form).
    void everyMessageTranslated()
    {
        QStringList unfinished, markers;
        for (const TsMessage& m : m_code) {
            const auto it = m_chs.constFind(tsKey(m.context, m.source));
            if (it == m_chs.constEnd()) {
                unfinished << shown(m);
                continue;
            }
            const TsMessage& t = *it;
            // A message counts as empty when it has no translations or when any of its plural
            // forms is blank after trimming.
            bool empty = t.translations.isEmpty();
            for (const QString& text : t.translations)
                empty = empty || text.trimmed().isEmpty();
            // A non-empty type attribute marks a message lupdate left unfinished or obsolete. A
            // plural flag that differs from the code's also counts as untranslated.
            if (!t.type.isEmpty() || empty || t.numerus != m.numerus) {
                unfinished << shown(t);
                continue;
            }
            // Each plural form must yield the same marker list as the source. Only the first form
            // that differs is reported for each message.
            const QStringList want = placeMarkers(m.source);
            for (const QString& text : t.translations)
                if (placeMarkers(text) != want) {
                    markers << shown(t) + QStringLiteral(" -> \"") + text + QLatin1Char('"');
                    break;
                }
        }
        QVERIFY2(unfinished.isEmpty(), qPrintable(QStringLiteral("untranslated, ") + listed(unfinished)));
        QVERIFY2(markers.isEmpty(), qPrintable(QStringLiteral("place markers differ, ") + listed(markers)));
    }

    // The file is as lupdate writes it for the code: running it again changes nothing.
    void fileIsLupdateOutput()
    {
        const QString copy = m_dir.filePath(QStringLiteral("lang_Chs.ts"));
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(chsPath(), copy));
        // The copy keeps the source file's permissions, which may forbid writing, and lupdate has
        // to rewrite it in place.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QString output;
        QVERIFY2(runLupdate(qvtest::sourceDir(), copy, QStringLiteral("zh_CN"), &output), qPrintable(output));
        QFile a(chsPath()), b(copy);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), "lang_Chs.ts differs from what lupdate writes; run lupdate with the "
                                             "options of shell_ts_file.h and translate what is new");
    }
};

QV_TEST_CLASS(TestTranslationFile)
#include "tst_translation_file.moc"
