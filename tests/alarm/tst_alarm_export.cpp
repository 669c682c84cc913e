/*
 * Exports the alarm history page's search result to CSV, then checks the file, the service calls
 * and the pop-ups. Each slot gets a fresh site logged in as admin, a temporary folder, a pop-up
 * catcher and a shown `AlarmRecordHistory`; `cleanup` deletes all of them. `exportAs` installs a
 * `UiSeam` handler for the Export click: it answers the save request with a path in the folder and
 * runs the progress dialog modally unless `m_runDialog` is false, logging each request in
 * `m_asked`. The export fetches the last search's result in chunks of 200 through
 * `AlarmQueryElement`, and `parseCsv` reads the file back so records and fields can be counted and
 * compared.
 */
#include "qv_test.h"
#include "common_export_dir.h"
#include "alarm_record_history.h"
#include "alarm_record_history_form.h"
#include "alarm_request_export.h"
#include "alarm_testutil.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "progressbar_dialog.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm.h"
#include "svc_testing_alarm_host.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QComboBox>

using namespace alarmtest;

namespace {

// The export must write this as its first line; `recordLine` compares `HeaderLine` against it with
// a line feed added.
const char* const kHeader =
    "Alarm Time,Alarm Source,Alarm Type,Alarm Level,Alarm Status,Acknowledged By,Acknowledged At,Remarks";

// Records of an RFC 4180 file: quoted fields may hold separators, quotes and line breaks.
QList<QStringList> parseCsv(const QByteArray& bytes)
{
    // Parsing works on decoded characters, so multi-byte UTF-8 text in a field stays whole.
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList fields;
    QString field;
    // Between an opening quote and its closing quote, commas and line feeds belong to the field
    // instead of ending it.
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quoting, a doubled quote stands for one literal quote, so the input "a""b"
            // yields the field a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // A lone quote ends quoting; any characters after it, up to the next separator,
                // still join the same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote outside quoting opens quoting and is not kept in the field.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // Text after the last LF is dropped, so "a\nb" gives one record; a file must end with a line
    // feed for its last record to count.
    return records;
}

} // namespace

class TestAlarmExport : public QObject
{
    Q_OBJECT
    AlarmRecordHistory* m_page = nullptr;
    // The page's generated form, used to reach its buttons and filter widgets.
    const Ui::AlarmRecordHistory* ui = nullptr;
    qvtest::PopCatcher* m_pop = nullptr;
    QTemporaryDir* m_dir = nullptr;
    QStringList m_asked;   // kinds of seam requests, in order
    // How the progress dialog is run: modally until it closes, or not at all.
    bool m_runDialog = true;
    // Called with the progress dialog before it runs, so a slot can connect to the dialog or to
    // the exporter.
    std::function<void(ProgressBarDialog*)> m_onDialog;
    // The progress bar's value when the modal dialog returned; stays -1 when no dialog was run.
    int m_barAtClose = -1;

    // Clicks the inner `QCheckBox`, so the `CustomCheck` reacts as it would to an operator's
    // click.
    void clickCheck(CustomCheck* check) { QTest::mouseClick(check->findChild<QCheckBox*>(), Qt::LeftButton); }
    void search()
    {
        QTest::mouseClick(ui->queryBtn, Qt::LeftButton);
    }
    void filterSource(const QString& text)
    {
        // Clicks only when the filter is off, because a second click would turn it off; then the
        // text is replaced.
        if (!ui->devNameCheckBox->isChecked())
            clickCheck(ui->devNameCheckBox);
        ui->devNameEdit->clear();
        QTest::keyClicks(ui->devNameEdit, text);
    }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Clicks "Export" with the save dialog answering the name; returns once the button's slot did.
    void exportAs(const QString& name)
    {
        // Cleared first so `m_asked` holds only this export's requests; an export that starts
        // nothing leaves it empty.
        m_asked.clear();
        // The handler is held in the local `seam` and answers the requests raised during the
        // Export click below.
        UiSeam::Scoped seam([this, name](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::SaveFileName) {
                // Logs title, start folder, filter and default suffix, e.g. "save:Export
                // Alarm|<start path>|Alarm(*.csv)|csv".
                m_asked << QStringLiteral("save:%1|%2|%3|%4").arg(r.text, r.dir, r.filter, r.defaultSuffix);
                // The path is answered exactly as named; `writesTheFileTheDialogNamed` checks that
                // the export adds no suffix to it.
                reply.path = path(name);
            } else if (r.kind == UiSeam::Dialog) {
                m_asked << QStringLiteral("dialog:%1").arg(r.dialog->windowTitle());
                auto* dlg = qobject_cast<ProgressBarDialog*>(r.dialog);
                if (dlg && m_onDialog)
                    m_onDialog(dlg);
                if (dlg && m_runDialog) {
                    // `exec` blocks until the dialog closes, so the chunks are fetched while it
                    // runs; the bar's value is read right after it returns.
                    reply.result = dlg->exec();
                    m_barAtClose = dlg->findChild<QProgressBar*>()->value();
                }
            }
            return reply;
        });
        QTest::mouseClick(ui->exportBtn, Qt::LeftButton);
    }
    QByteArray contents(const QString& name) const
    {
        QFile f(path(name));
        // A file that cannot be read gives the text `<missing>`, which fails every CSV comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Chunk calls of the export: "count, offset".
    QStringList chunks() const
    {
        QStringList out;
        for (const QString& args : calls(QStringLiteral("AlarmQueryElement")))
            out << args.section(QStringLiteral(", "), 0, 1);
        return out;
    }
    // Stores `n` alarms of one source, each time-stamped an hour after now; the check fails unless
    // `StoreAlarms` reports all `n` stored.
    void storeAlarms(int n, const char* source)
    {
        CAlarmBean like;
        like.alarmType = 501;
        like.level = 2;
        like.sourceId = 110;
        like.sourceName = source;
        like.alarmTime = QDateTime::currentDateTime().addSecs(3600).toString("yyyy-MM-dd HH:mm:ss").toStdString();
        QCOMPARE(SvcTesting::StoreAlarms(like, n), n);
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_pop = new qvtest::PopCatcher;
        m_page = new AlarmRecordHistory;
        m_page->resize(1500, 950);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        ui = m_page->Form();
        // `Reset` runs on a shown, exposed page, and the dialog controls go back to their defaults
        // because slots change them.
        m_page->Reset();
        m_runDialog = true;
        m_onDialog = nullptr;
        m_barAtClose = -1;
    }
    void cleanup()
    {
        // The page goes before the pop-up catcher and before the folder it wrote into.
        delete m_page;
        delete m_pop;
        delete m_dir;
    }

    // The whole seeded history: header, one line per counted record, LF only, no BOM; the
    // message names the file and opens its folder.
    void exportsTheSearch()
    {
        search();
        const int total = m_page->TotalCount();
        // More than 400 records, so the export spans at least three chunks.
        QVERIFY(total > 400);
        SvcTesting::ClearJournal();
        exportAs(QStringLiteral("alarms.csv"));
        // Exactly two seam requests: the save dialog, then the progress dialog titled Progress.
        QCOMPARE(m_asked, (QStringList{"save:Export Alarm|" + ExportDir::StartPath("Alarm File") + "|Alarm(*.csv)|csv",
                                       "dialog:Progress"}));
        QVERIFY(!m_page->IsExporting());
        // The bar stands at the total when the dialog closes.
        QCOMPARE(m_barAtClose, total);
        // Every chunk asks for 200 records, at offsets stepping by 200 while below the total; a
        // total of 450 gives offsets 0, 200 and 400.
        QStringList expected;
        for (int offset = 0; offset < total; offset += 200)
            expected << QStringLiteral("200, %1").arg(offset);
        QCOMPARE(chunks(), expected);

        const QByteArray bytes = contents(QStringLiteral("alarms.csv"));
        // No UTF-8 byte order mark and no CR anywhere, so every line ends in LF only.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(bytes.startsWith(QByteArray(kHeader) + '\n'));
        const QList<QStringList> records = parseCsv(bytes);
        // One record per counted alarm plus the header, each split into eight fields like the
        // header.
        QCOMPARE(records.size(), total + 1);
        for (const QStringList& r : records)
            QCOMPARE(r.size(), 8);

        const QList<PopMsg> msgs = m_pop->all();
        QCOMPARE(msgs.size(), 1);
        QCOMPARE(msgs[0].type, 2);
        // The message names the cleaned file path; its text is compared in the form `PopMsg`
        // stores it.
        const QString file = QDir::cleanPath(path(QStringLiteral("alarms.csv")));
        // As the message window keeps it (elided to its width).
        QCOMPARE(msgs[0].text, PopMsg(2, QStringLiteral("Alarm record(s) exported successfully.\n") + file).text);
        QVERIFY(msgs[0].text.startsWith(QStringLiteral("Alarm record(s) exported successfully.")));
        // The message's `path` is the containing folder and its `file` is the written file.
        QCOMPARE(QString::fromUtf8(msgs[0].path), QDir::cleanPath(m_dir->path()));
        QCOMPARE(QString::fromUtf8(msgs[0].file), file);
    }

    // The dialog adds ".csv" to a bare name; a name it returns with another suffix is the
    // file written, and the same name with ".csv" added is never touched.
    void writesTheFileTheDialogNamed()
    {
        search();
        // A file named as if ".csv" had been appended is written first, so any write to it by the
        // export would show.
        QFile other(path(QStringLiteral("alarms.txt.csv")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("kept");
        other.close();
        exportAs(QStringLiteral("alarms.txt"));
        // The save request still offers csv as the default suffix.
        QVERIFY(m_asked.value(0).endsWith(QStringLiteral("|csv")));
        QCOMPARE(parseCsv(contents(QStringLiteral("alarms.txt"))).size(), m_page->TotalCount() + 1);
        QCOMPARE(contents(QStringLiteral("alarms.txt.csv")), QByteArray("kept"));
        const QList<PopMsg> msgs = m_pop->all();
        QCOMPARE(msgs.size(), 1);
        QCOMPARE(QString::fromUtf8(msgs[0].file), QDir::cleanPath(path(QStringLiteral("alarms.txt"))));
    }

    // 450 counted: offsets 0, 200, 400; a chunk of exactly 100 does not end the export early.
    void chunking_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        // 300 gives two full chunks and no third call; 1 gives a single chunk.
        QTest::newRow("450") << 450 << QStringList{"200, 0", "200, 200", "200, 400"};
        QTest::newRow("300") << 300 << QStringList{"200, 0", "200, 200"};
        QTest::newRow("1") << 1 << QStringList{"200, 0"};
    }
    void chunking()
    {
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        storeAlarms(count, "Chunk Source");
        filterSource(QStringLiteral("Chunk Source"));
        search();
        QCOMPARE(m_page->TotalCount(), count);
        SvcTesting::ClearJournal();
        QList<int> closedAt;
        // Counts `AlarmQueryElement` calls when the dialog finishes, which shows it closes only
        // after the last chunk and that no fetch comes after.
        m_onDialog = [&](ProgressBarDialog* dlg) {
            connect(dlg, &QDialog::finished, dlg, [&, dlg]() { closedAt << SvcTesting::CountCalls("AlarmQueryElement"); });
        };
        exportAs(QStringLiteral("chunks.csv"));
        QCOMPARE(chunks(), expected);
        QCOMPARE(closedAt, QList<int>{expected.size()});
        // The bar reaches the count, neither short of it nor past it.
        QCOMPARE(m_barAtClose, count);
        const QList<QStringList> records = parseCsv(contents(QStringLiteral("chunks.csv")));
        QCOMPARE(records.size(), count + 1);
        // The last record's source field holds the stored source.
        QCOMPARE(records.last().at(1), QStringLiteral("Chunk Source"));
        // One pop-up only, of kind 2, the kind the success message carries in `exportsTheSearch`.
        QCOMPARE(m_pop->kinds(), QList<int>{2});
    }

    void nothingCounted()
    {
        // This source matches nothing, so the count is 0, and Export then makes no save request,
        // writes no file and shows no pop-up.
        filterSource(QStringLiteral("No Such Source"));
        search();
        QCOMPARE(m_page->TotalCount(), 0);
        SvcTesting::ClearJournal();
        exportAs(QStringLiteral("none.csv"));
        QCOMPARE(m_asked, QStringList());
        QVERIFY(!QFile::exists(path(QStringLiteral("none.csv"))));
        QVERIFY(m_pop->isEmpty());
    }

    // Chunks follow the last search, not the filters as they stand now.
    void lastSearchCondition()
    {
        storeAlarms(5, "Gate Keeper");
        filterSource(QStringLiteral("Gate Keeper"));
        search();
        QCOMPARE(m_page->TotalCount(), 5);
        // The filter is changed after the search but not searched again, so the export's single
        // query still carries the Gate Keeper item.
        filterSource(QStringLiteral("Lobby"));
        SvcTesting::ClearJournal();
        exportAs(QStringLiteral("gate.csv"));
        QCOMPARE(calls("AlarmQueryElement"), QStringList{"200, 0, (3,5,Gate Keeper)(1,7,)"});
        // Five records plus the header.
        QCOMPARE(parseCsv(contents(QStringLiteral("gate.csv"))).size(), 6);
    }

    // Quoting and the apostrophe: a standard reader gets the fields back whole.
    void fieldsReadBack()
    {
        // One source starts with = and the other holds a comma, covering both the apostrophe and
        // the quoting.
        storeAlarms(1, "=HYPERLINK(\"x\")");
        storeAlarms(1, "Plain, with comma");
        // The filter "H" has to count at least the two sources stored above.
        filterSource(QStringLiteral("H"));
        search();
        const int total = m_page->TotalCount();
        QVERIFY(total >= 2);
        // Acknowledge the newest record with a remark holding a comma, a quote and a line break.
        std::list<long long> idsToAck;
        std::list<CAlarmBean> page;
        // Reads the first record of the last search's result; 0 is the success code.
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetElement(0, 1, page), 0);
        idsToAck.push_back(page.front().alarmId);
        const char* remark = "Checked, \"ok\"\nsecond line";
        QCOMPARE(CServiceManager::GetInstance()->AlarmCheck(idsToAck, remark), 0);
        search();
        exportAs(QStringLiteral("fields.csv"));
        const QList<QStringList> records = parseCsv(contents(QStringLiteral("fields.csv")));
        QCOMPARE(records.size(), total + 1);
        QStringList sources, remarks;
        for (const QStringList& r : records) {
            QCOMPARE(r.size(), 8);
            sources << r.at(1);
            remarks << r.at(7);
        }
        // A field starting with = is written with a leading apostrophe, so it reads back as
        // '=HYPERLINK("x").
        QVERIFY(sources.contains(QStringLiteral("'=HYPERLINK(\"x\")")));
        QVERIFY(sources.contains(QStringLiteral("Plain, with comma")));
        // The remark's comma, quotes and line break survive quoting and read back as one field.
        QVERIFY(remarks.contains(QString::fromUtf8(remark)));
        // The first data line is the acknowledged record, with admin as the acknowledger.
        QCOMPARE(records.at(1).at(4), QStringLiteral("Acknowledged"));
        QCOMPARE(records.at(1).at(5), QStringLiteral("admin"));
    }

    // A failing chunk: its code's text, then once the failure; lines so far kept; the operator's
    // closing of the dialog adds nothing.
    void failingChunk()
    {
        search();
        SvcTesting::ClearJournal();
        bool failed = false;
        m_onDialog = [&](ProgressBarDialog* dlg) {
            // On the first records signal, which comes after the first chunk, the next query is
            // set to fail with code 1001, so the second chunk is the one that fails.
            connect(m_page->Exporter(), &RequestExport::records, dlg, [&]() {
                if (!failed) {
                    failed = true;
                    SvcTesting::FailNext(QStringLiteral("AlarmQueryElement"), 1001);
                }
            });
            // The operator closes the dialog once the export has stopped.
            connect(m_page->Exporter(), qOverload<bool>(&RequestExport::isSucceed), dlg, [dlg]() {
                // Queued so the click lands after the exporter has finished signalling, while the
                // dialog's `exec` is still running.
                QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            }, Qt::QueuedConnection);
        };
        exportAs(QStringLiteral("failed.csv"));
        QVERIFY(!m_page->IsExporting());
        // Two queries were made, the second of which failed; no third follows.
        QCOMPARE(chunks(), (QStringList{"200, 0", "200, 200"}));
        // First the code's text with kind 0, then the general failure with kind 1.
        QCOMPARE(m_pop->texts(), (QStringList{TxtErrCode::GetInstance()->GetText(1001), "Failed to export alarm record(s)."}));
        QCOMPARE(m_pop->kinds(), (QList<int>{0, 1}));
        // The first chunk's 200 lines stay in the file, plus the header.
        QCOMPARE(parseCsv(contents(QStringLiteral("failed.csv"))).size(), 201);
    }

    // Stop in the progress dialog ends the export as a failure, once.
    void stopped()
    {
        search();
        SvcTesting::ClearJournal();
        m_onDialog = [&](ProgressBarDialog* dlg) {
            // The click on the dialog's button is queued after the first progress update, so the
            // export is under way when it is stopped.
            connect(m_page->Exporter(), &RequestExport::update_progress, dlg, [dlg]() {
                QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            }, Qt::QueuedConnection);
        };
        exportAs(QStringLiteral("stopped.csv"));
        QVERIFY(!m_page->IsExporting());
        // The general failure appears once and nothing else is shown.
        QCOMPARE(m_pop->texts(), QStringList{"Failed to export alarm record(s)."});
        // The number of chunks fetched before the stop took effect, at least one.
        const int fetched = chunks().size();
        QVERIFY(fetched >= 1);
        // Every fetched chunk is written whole (a tick may fetch several, the last one short).
        QCOMPARE(parseCsv(contents(QStringLiteral("stopped.csv"))).size(), 1 + qMin(200 * fetched, m_page->TotalCount()));
        // The next export runs whole.
        m_onDialog = nullptr;
        // Cleared so the check below sees only the second export's pop-ups.
        m_pop->messages.clear();
        exportAs(QStringLiteral("again.csv"));
        QCOMPARE(m_pop->kinds(), QList<int>{2});
        QCOMPARE(parseCsv(contents(QStringLiteral("again.csv"))).size(), m_page->TotalCount() + 1);
    }

    // A second click while an export runs starts nothing; the file that cannot be opened or
    // written is a failure.
    void busyAndFileFailures()
    {
        search();
        // With the dialog not run, `exportAs` returns while the export is still going.
        m_runDialog = false;
        exportAs(QStringLiteral("first.csv"));
        QVERIFY(m_page->IsExporting());
        // A second click during the export raises no seam request at all, so `m_asked` stays empty
        // and second.csv never appears.
        exportAs(QStringLiteral("second.csv"));
        QCOMPARE(m_asked, QStringList());
        // `QTRY_VERIFY` spins the event loop until the first export ends on its own.
        QTRY_VERIFY(!m_page->IsExporting());
        QVERIFY(!QFile::exists(path(QStringLiteral("second.csv"))));
        // Only the first export's pop-up was shown.
        QCOMPARE(m_pop->kinds(), QList<int>{2});

        m_pop->messages.clear();
        // A path inside folders that do not exist cannot be opened, which gives the open-failure
        // text.
        exportAs(QStringLiteral("no/such/folder/x.csv"));
        QCOMPARE(m_pop->texts(), QStringList{"Failed to open file."});

        // A file on a full device: written into the buffer, refused when it reaches the disk.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        // Opening through the link succeeds, so this failure has to come from the write rather
        // than the open.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path(QStringLiteral("full.csv"))));
        m_pop->messages.clear();
        exportAs(QStringLiteral("full.csv"));
        QTRY_VERIFY(!m_page->IsExporting());
        QCOMPARE(m_pop->texts(), QStringList{"Failed to export alarm record(s)."});
    }

    // Records that left the search's result before the export: the short chunk ends it.
    void shortChunkEnds()
    {
        storeAlarms(250, "Short Source");
        filterSource(QStringLiteral("Short Source"));
        // The status filter is set to index 0, not acknowledged.
        clickCheck(ui->alarmStatusCheckBox);
        ui->alarmStatusCombo->setCurrentIndex(0);   // not acknowledged
        search();
        QCOMPARE(m_page->TotalCount(), 250);
        std::list<CAlarmBean> first;
        // The first 100 of the 250 are acknowledged, so the same condition now finds 150 records.
        QCOMPARE(CServiceManager::GetInstance()->AlarmGetElement(0, 100, first), 0);
        std::list<long long> ack;
        for (const CAlarmBean& a : first)
            ack.push_back(a.alarmId);
        QCOMPARE(CServiceManager::GetInstance()->AlarmCheck(ack, ""), 0);
        SvcTesting::ClearJournal();
        exportAs(QStringLiteral("short.csv"));
        // The single chunk returns 150, fewer than 200, which ends the export without a second
        // query.
        QCOMPARE(chunks(), QStringList{"200, 0"});
        // 150 records plus the header.
        QCOMPARE(parseCsv(contents(QStringLiteral("short.csv"))).size(), 151);
        QCOMPARE(m_pop->kinds(), QList<int>{2});
    }

    // The line of one record: texts of the alarm vocabulary, empty fields for no acknowledgement.
    void recordLine()
    {
        CAlarmBean a;
        // No acknowledgement fields are set, so the status reads Not Acknowledged and the next two
        // fields stay empty.
        a.alarmTime = "2026-12-01 08:00:00";
        a.alarmType = 501;
        a.level = 4;
        // A source starting with - gets the apostrophe, while the remark "+1" is written as it is;
        // level 4 reads "Level 5".
        a.sourceName = "-5 dB";
        a.remarks = "+1";
        QCOMPARE(RequestExport::RecordLine(a),
                 QStringLiteral("2026-12-01 08:00:00,'-5 dB,Motion Detection Started,Level 5,Not Acknowledged,,,+1\n"));
        QCOMPARE(RequestExport::HeaderLine(), QString::fromLatin1(kHeader) + QLatin1Char('\n'));
    }
};

QV_TEST_CLASS(TestAlarmExport)
#include "tst_alarm_export.moc"
