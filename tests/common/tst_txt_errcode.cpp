/*
 * Tests the TxtErrCode singleton, which maps numeric error codes to English sentences held in a
 * table, falls back to an "Unknown error(n)." text, turns sentences into a lower-case form for
 * embedding, and summarises batch results. MapTranslator feeds chosen translations through a Qt
 * translator in the context TxtErrCode so the tests can switch language. Table texts change only
 * after Rebuild, or after DelInstance followed by GetInstance, while the fallback and the summary
 * are translated on each call. The thread tests check that readers on other threads get whole
 * texts while the instance is created, rebuilt or deleted.
 */
#include "qv_test.h"
#include "txt_errcode.h"
#include <QTranslator>
#include <atomic>
#include <climits>
#include <thread>

namespace {

// Answers a fixed set of source texts of one context.
class MapTranslator : public QTranslator
{
public:
    // The context is kept as a QByteArray so that translate compares it by content, not by
    // pointer.
    explicit MapTranslator(const char* context) : m_context(context) {}
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // An empty result means no translation, and Qt then uses the source text, so codes left
        // out of map stay in English.
        if (m_context != context)
            return QString();
        return map.value(QString::fromUtf8(source));
    }
    // The base class counts as empty when no file is loaded, and installTranslator returns false
    // for an empty translator, which the QVERIFY calls around it would catch.
    bool isEmpty() const override { return false; }
    QHash<QString, QString> map;

private:
    QByteArray m_context;
};

// Reproduces the English fallback text, so any code whose text differs from it counts as present
// in the table.
QString fallback(int code)
{
    return QStringLiteral("Unknown error(%1).").arg(code);
}

std::list<CBatchTaskResult> batch(const QList<int>& results)
{
    std::list<CBatchTaskResult> out;
    // Ids start at 100 and rise by one, so each task has its own id; the result codes follow the
    // row in order.
    long long id = 100;
    for (int r : results)
        out.emplace_back(id++, r);
    return out;
}

} // namespace


class TestTxtErrCode : public QObject
{
    Q_OBJECT
private slots:
    // First in the class: the table is built once however many threads ask at the same time.
    void firstUseFromManyThreads()
    {
        // All threads spin on go before their first GetInstance call, so the calls overlap as
        // closely as possible; QtTest runs slots in declaration order, so no earlier test has
        // built the instance.
        std::atomic<bool> go{false};
        std::vector<TxtErrCode*> seen(8, nullptr);
        std::vector<QString> texts(8);
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&, i]() {
                while (!go.load())
                    std::this_thread::yield();
                seen[i] = TxtErrCode::GetInstance();
                texts[i] = seen[i]->GetText(11006);
            });
        }
        go = true;
        for (auto& t : threads)
            t.join();
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(seen[i], TxtErrCode::GetInstance());
            QCOMPARE(texts[i], QStringLiteral("The system detected that slot 1 disk has been removed. "
                                              "Please insert the disk first."));
        }
    }

    void wholeTable()
    {
        const TxtErrCode* t = TxtErrCode::GetInstance();
        struct Range { int first, last, count; };
        // Each range gives its first and last code and how many codes inside it have texts: 1 to
        // 19 and 11000 to 11006 are full, while 2000 to 2107 has 93 of 108 and 5000 to 5113 has 83
        // of 114. The counts add up to 226, so the size check proves that no texts exist outside
        // these ranges.
        const Range ranges[] = {{1, 19, 19},       {1000, 1003, 4},   {2000, 2107, 93},
                                {5000, 5113, 83},  {8000, 8020, 20},  {11000, 11006, 7}};
        QMap<int, QString> found;
        for (int code = -1000; code <= 20000; ++code) {
            const QString text = t->GetText(code);
            if (text != fallback(code))
                found.insert(code, text);
        }
        // Codes far outside the scanned window, including the int limits, also fall back.
        for (int code : {INT_MIN, INT_MIN + 1, -65536, 65535, 100000, INT_MAX})
            QCOMPARE(t->GetText(code), fallback(code));
        QCOMPARE(found.size(), 226);
        for (const Range& r : ranges) {
            int n = 0;
            for (auto it = found.constBegin(); it != found.constEnd(); ++it)
                n += (it.key() >= r.first && it.key() <= r.last);
            QCOMPARE(n, r.count);
            QVERIFY(found.contains(r.first) && found.contains(r.last));
        }

        int twoSentences = 0;
        for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
            const QString& text = it.value();
            const QString where = QString::number(it.key()) + ": " + text;
            // Only code 2056 ends with a full stop followed by a blank; every other text ends with
            // a full stop.
            if (it.key() == 2056)
                QVERIFY2(text.endsWith(QLatin1String(". ")), qPrintable(where));
            else
                QVERIFY2(text.endsWith('.'), qPrintable(where));
            const int dots = text.count('.');
            QVERIFY2(dots <= 3, qPrintable(where));
            // Three dots appear only in the ellipsis of code 2004, and exactly 13 texts contain
            // two full stops.
            if (dots == 3)
                QCOMPARE(it.key(), 2004);
            if (dots == 2)
                ++twoSentences;
            QVERIFY2(!text.trimmed().isEmpty() && text.at(0).isUpper(), qPrintable(where));
        }
        QCOMPARE(twoSentences, 13);
        QVERIFY(found.value(2004).endsWith(QLatin1String("...")));

        // Only the two pairs the codes share repeat a text.
        QCOMPARE(found.value(7), found.value(2033));
        QCOMPARE(found.value(5011), found.value(5071));
        QSet<QString> distinct(found.cbegin(), found.cend());
        // 226 codes minus the two shared pairs leave 224 distinct texts.
        QCOMPARE(distinct.size(), 224);
        // 5013 and 5092 differ only in letter case, so they count as two distinct texts.
        QVERIFY(found.value(5013) != found.value(5092));
        QCOMPARE(found.value(5013).toLower(), found.value(5092).toLower());
    }

    void exactTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "Failed.";
        QTest::newRow("7") << 7 << "The name already exists.";
        QTest::newRow("8014") << 8014 << "The video libraries are missing.";
        QTest::newRow("12") << 12 << "Each process allows only one user to log in.";
        QTest::newRow("15") << 15 << "Storage in MJPEG and JPEG format is not supported. Please check the video compression format.";
        QTest::newRow("19") << 19 << "No more devices are allowed.";
        QTest::newRow("1000") << 1000 << "Failed to connect to database.";
        QTest::newRow("1003") << 1003 << "Database operation exception.";
        QTest::newRow("2000") << 2000 << "SDK initialization failed.";
        QTest::newRow("2004") << 2004 << "Connecting...";
        QTest::newRow("2026") << 2026 << "You do not have device or operate permission.";
        QTest::newRow("2033") << 2033 << "The name already exists.";
        QTest::newRow("2042") << 2042 << "Failed to send the email. Please check the recipient's address.";
        QTest::newRow("2056") << 2056 << "Invalid window number. ";
        QTest::newRow("2082") << 2082 << "No more playback/download allowed.";
        QTest::newRow("2094") << 2094 << "Failure. Too may windows overlap.";
        QTest::newRow("2107") << 2107 << "The camera is in use by a monitoring task.";
        QTest::newRow("5000") << 5000 << "Operation failed.";
        QTest::newRow("5011") << 5011 << "The number of users reached the upper limit.";
        QTest::newRow("5013") << 5013 << "Incorrect username or password.";
        QTest::newRow("5040") << 5040 << "The route does not exist.";
        QTest::newRow("5071") << 5071 << "The number of users reached the upper limit.";
        QTest::newRow("5092") << 5092 << "Incorrect Username or Password.";
        QTest::newRow("5098") << 5098 << "The preset is in use by auto guard. Please disable auto guard first.";
        QTest::newRow("5113") << 5113 << "P2P access failed. Please contact technical support.";
        QTest::newRow("8000") << 8000 << "Failed to initialize player.";
        QTest::newRow("8016") << 8016 << "An error occurred during two-way audio or broadcast.";
        QTest::newRow("8020") << 8020 << "Capacity is full.";
        QTest::newRow("11000") << 11000 << "The storage stopped abnormally.";
        QTest::newRow("11006") << 11006 << "The system detected that slot 1 disk has been removed. Please insert the disk first.";
        // A code with no entry, whether zero, negative, in a gap inside a range or past the last
        // code, returns the fallback with the code inserted.
        QTest::newRow("0 fallback") << 0 << "Unknown error(0).";
        QTest::newRow("-1 fallback") << -1 << "Unknown error(-1).";
        QTest::newRow("gap 2002") << 2002 << "Unknown error(2002).";
        QTest::newRow("after 11006") << 11007 << "Unknown error(11007).";
    }
    void exactTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(TxtErrCode::GetInstance()->GetText(code), text);
    }

    void embeddedText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // A one-sentence text loses its final full stop and has its first letter lowered, so
        // "Failed." becomes "failed"; texts with two full stops are returned unchanged.
        QTest::newRow("1 one sentence") << 1 << "failed";
        QTest::newRow("5013") << 5013 << "incorrect username or password";
        // An ellipsis is kept, and so is a full stop followed by a blank, as for 2056; only the
        // first letter is lowered.
        QTest::newRow("2004 ellipsis") << 2004 << "connecting...";
        QTest::newRow("15 two sentences") << 15 << "Storage in MJPEG and JPEG format is not supported. Please check the video compression format.";
        QTest::newRow("2040 two sentences") << 2040 << "Failed to connect to the SMTP server. Please check server settings.";
        QTest::newRow("2094 two sentences") << 2094 << "Failure. Too may windows overlap.";
        QTest::newRow("2056 trailing blank") << 2056 << "invalid window number. ";
        QTest::newRow("5113 digit inside") << 5113 << "P2P access failed. Please contact technical support.";
        QTest::newRow("0 fallback") << 0 << "unknown error(0)";
        QTest::newRow("-1 fallback") << -1 << "unknown error(-1)";
        // An initialism keeps its capitals.
        QTest::newRow("6 I/O") << 6 << "I/O failed";
        // When the first word is written in capitals, as with SDK or IP, the first letter is not
        // lowered; a capitalised word later in the text is left as it is.
        QTest::newRow("2000 SDK") << 2000 << "SDK initialization failed";
        QTest::newRow("5032 IP") << 5032 << "IP address conflict";
        QTest::newRow("5045 IP later") << 5045 << "invalid IP";
    }
    void embeddedText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(TxtErrCode::GetInstance()->GetEmbeddedText(code), text);
    }

    // The sentence rules on translated texts: ideographic full stops, capitals outside ASCII.
    void embeddedTranslated_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("embedded");
        QTest::newRow("one ideographic stop") << QString::fromUtf8("操作失败。") << QString::fromUtf8("操作失败");
        // The ideographic full stop counts as a full stop: a single one at the end is removed,
        // while two make the text multi-sentence, so it is kept whole.
        QTest::newRow("two ideographic stops") << QString::fromUtf8("连接失败。请检查。") << QString::fromUtf8("连接失败。请检查。");
        // Capitals outside ASCII are lowered as well.
        QTest::newRow("cyrillic capital") << QString::fromUtf8("Ошибка.") << QString::fromUtf8("ошибка");
        QTest::newRow("accented capital") << QString::fromUtf8("Échec.") << QString::fromUtf8("échec");
        QTest::newRow("capital outside BMP") << QString::fromUtf8("\xF0\x90\x90\x80x.") << QString::fromUtf8("\xF0\x90\x90\xA8x");
        QTest::newRow("digit first") << QString::fromUtf8("3 Fehler.") << QString::fromUtf8("3 Fehler");
        QTest::newRow("lower-case first") << QString::fromUtf8("échec.") << QString::fromUtf8("échec");
        QTest::newRow("no final stop") << QString::fromUtf8("Fehler") << QString::fromUtf8("fehler");
        QTest::newRow("ellipsis") << QString::fromUtf8("Verbinden...") << QString::fromUtf8("verbinden...");
        QTest::newRow("ellipsis and stop") << QString::fromUtf8("Warten... Bitte.") << QString::fromUtf8("Warten... Bitte.");
        // An empty translation means no translation, so the English source is embedded instead.
        QTest::newRow("empty stays source") << QString() << QString::fromUtf8("failed");
        QTest::newRow("initialism") << QString::fromUtf8("E/A-Fehler.") << QString::fromUtf8("E/A-Fehler");
        QTest::newRow("cyrillic initialism") << QString::fromUtf8("ВВ ошибка.") << QString::fromUtf8("ВВ ошибка");
        QTest::newRow("capital after the first word") << QString::fromUtf8("Fehler der SDK.") << QString::fromUtf8("fehler der SDK");
    }
    void embeddedTranslated()
    {
        QFETCH(QString, translation);
        QFETCH(QString, embedded);
        MapTranslator tr("TxtErrCode");
        tr.map.insert(QStringLiteral("Failed."), translation);
        QVERIFY(QCoreApplication::installTranslator(&tr));
        // Rebuild makes the table pick up the translation. The translator is removed and the table
        // rebuilt before any comparison, so a failing row cannot leave a translated table behind
        // for later tests.
        TxtErrCode::Rebuild();
        const QString got = TxtErrCode::GetInstance()->GetEmbeddedText(1);
        QCoreApplication::removeTranslator(&tr);
        TxtErrCode::Rebuild();
        QCOMPARE(got, embedded);
        QCOMPARE(TxtErrCode::GetInstance()->GetText(1), QStringLiteral("Failed."));
    }

    void batchResultText_data()
    {
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QString>("summary");
        QTest::newRow("empty") << QList<int>() << QString();
        // A summary is produced only when at least one task failed, and any non-zero result,
        // including -1, counts as a failure; {0, 5, 0} gives 2 succeeded and 1 failed.
        QTest::newRow("all succeeded") << QList<int>{0, 0, 0} << QString();
        QTest::newRow("one failed") << QList<int>{0, 5, 0} << "Result: 2 succeeded, 1 failed.";
        QTest::newRow("all failed") << QList<int>{-1, 2033} << "Result: 0 succeeded, 2 failed.";
    }
    void batchResultText()
    {
        QFETCH(QList<int>, results);
        QFETCH(QString, summary);
        const QString got = TxtErrCode::GetInstance()->GetBatchResultText(batch(results));
        QCOMPARE(got, summary);
        QCOMPARE(got.isEmpty(), summary.isEmpty());
    }

    // Table texts keep their language until rebuilt; the fallback and the summary follow at once.
    void languageChange()
    {
        MapTranslator tr("TxtErrCode");
        tr.map.insert(QStringLiteral("Failed."), QStringLiteral("Fehlgeschlagen."));
        tr.map.insert(QStringLiteral("Unknown error(%1)."), QStringLiteral("Unbekannter Fehler(%1)."));
        tr.map.insert(QStringLiteral("Result: %1 succeeded, %2 failed."), QStringLiteral("%1 gut, %2 schlecht."));
        TxtErrCode* before = TxtErrCode::GetInstance();
        QVERIFY(QCoreApplication::installTranslator(&tr));

        // The instance built before the translator was installed keeps its English table text, but
        // the fallback for 42 and the summary come out translated at once.
        QCOMPARE(before->GetText(1), QStringLiteral("Failed."));
        QCOMPARE(before->GetText(42), QStringLiteral("Unbekannter Fehler(42)."));
        QCOMPARE(before->GetBatchResultText(batch({1, 0})), QStringLiteral("1 gut, 1 schlecht."));

        // DelInstance followed by GetInstance builds a new table with the German text for code 1,
        // lowered and stripped for embedding; code 2 has no entry in the map and stays English.
        TxtErrCode::DelInstance();
        TxtErrCode* after = TxtErrCode::GetInstance();
        QVERIFY(after);
        QCOMPARE(after->GetText(1), QStringLiteral("Fehlgeschlagen."));
        QCOMPARE(after->GetEmbeddedText(1), QStringLiteral("fehlgeschlagen"));
        QCOMPARE(after->GetText(2), QStringLiteral("Invalid parameter."));
        // A pointer taken before the change still answers, in the new language.
        QCOMPARE(before->GetText(1), QStringLiteral("Fehlgeschlagen."));

        QCoreApplication::removeTranslator(&tr);
        // Removing the translator alone changes no table text; only Rebuild brings back English
        // and the untranslated fallback.
        QCOMPARE(after->GetText(1), QStringLiteral("Fehlgeschlagen."));
        TxtErrCode::Rebuild();
        QCOMPARE(after->GetText(1), QStringLiteral("Failed."));
        QCOMPARE(after->GetText(42), fallback(42));
    }

    // Readers on other threads while the GUI thread switches language and rebuilds:
    // every answer is a whole text of one language or the other.
    void readsDuringRebuild()
    {
        MapTranslator tr("TxtErrCode");
        const int codes[] = {1, 15, 2004, 2056, 5013, 8020, 11006};
        const TxtErrCode* t = TxtErrCode::GetInstance();
        QHash<int, QStringList> allowed;
        for (int code : codes) {
            const QString english = t->GetText(code);
            // Each code gets a second allowed text, its English text upper-cased behind a "[code]
            // " prefix, so a mixed or partial text fails the check.
            const QString other = QStringLiteral("[%1] ").arg(code) + english.toUpper();
            tr.map.insert(english, other);
            allowed[code] = QStringList{english, other};
        }

        std::atomic<bool> stop{false};
        std::atomic<int> started{0};
        std::atomic<int> bad{0};
        std::atomic<long> reads{0};
        std::vector<std::thread> readers;
        for (int i = 0; i < 6; ++i) {
            readers.emplace_back([&, i]() {
                bool counted = false;
                // Each reader starts at a different offset, so the six threads ask for different
                // codes at the same moment.
                for (int n = i; !stop.load(); ++n) {
                    const int code = codes[n % int(std::size(codes))];
                    const QString text = TxtErrCode::GetInstance()->GetText(code);
                    if (!allowed.value(code).contains(text))
                        ++bad;
                    if (TxtErrCode::GetInstance()->GetEmbeddedText(code).isEmpty())
                        ++bad;
                    ++reads;
                    // started counts each reader once, after its first full read, and the GUI
                    // thread waits for all six before changing anything.
                    if (!counted) {
                        counted = true;
                        ++started;
                    }
                }
            });
        }
        while (started.load() < 6)
            std::this_thread::yield();

        // Rounds alternate between installing and removing the translator, and every third round
        // deletes the instance instead of rebuilding it, so within six rounds each language change
        // meets both DelInstance and Rebuild.
        for (int round = 0; round < 300; ++round) {
            if (round % 2 == 0)
                QCoreApplication::installTranslator(&tr);
            else
                QCoreApplication::removeTranslator(&tr);
            if (round % 3 == 0)
                TxtErrCode::DelInstance();
            else
                TxtErrCode::Rebuild();
        }
        // English is restored before the readers stop, which leaves the untranslated table for the
        // check on 5013 and for later tests.
        QCoreApplication::removeTranslator(&tr);
        TxtErrCode::Rebuild();
        stop = true;
        for (auto& th : readers)
            th.join();

        QCOMPARE(bad.load(), 0);
        QVERIFY(reads.load() >= 6);
        QCOMPARE(TxtErrCode::GetInstance()->GetText(5013), QStringLiteral("Incorrect username or password."));
    }
};

QV_TEST_CLASS(TestTxtErrCode)
#include "tst_txt_errcode.moc"
