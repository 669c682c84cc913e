/*
 * Runs the client with its Simplified Chinese translation and checks that no visible text is still
 * the English source of a translated message. initTestCase reads the Chinese .ts file into two
 * lookups: plain sources whose translation differs, and sources with % place markers turned into
 * anchored patterns. isEnglish tests a shown string against both. englishLeft walks a widget tree
 * and collects captions, tool tips, action texts and item model data. pageEnglish repeats the walk
 * for every page of stacks and tab widgets. Tests that switch the language run last and restore
 * Chinese afterwards, because the shared frame was built in Chinese.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "admin_logdetailinfodlg.h"
#include "admin_logmodel.h"
#include "admin_sysconfigdlg.h"
#include "alarm_record_confirmdlg.h"
#include "alarmconfig_dialog.h"
#include "alarmout_ctrldlg.h"
#include "device_decoder_info.h"
#include "device_encode_info.h"
#include "device_group_info.h"
#include "device_keyboard_cam_modify_dlg.h"
#include "device_keyboard_device_dlg.h"
#include "device_keyboard_jvwall_dlg.h"
#include "device_keyboard_jvwall_mod_dlg.h"
#include "device_modify_ip_dlg.h"
#include "device_select_group_dlg.h"
#include "device_status_window.h"
#include "frame.h"
#include "frame_statue.h"
#include "live_add_preset.h"
#include "login_dlg.h"
#include "login_lower_ver_dlg.h"
#include "login_ver_dlg.h"
#include "map_picdlg.h"
#include "multi_download_window.h"
#include "playback_custom_tag.h"
#include "recplan_holiday_dlg.h"
#include "recplan_template_dlg.h"
#include "shell_about_dlg.h"
#include "shell_customer_service_dlg.h"
#include "shell_forms_fit.h"
#include "shell_frame_title.h"
#include "shell_startup.h"
#include "shell_testutil.h"
#include "shell_ts_file.h"
#include "task_window.h"
#include "tree_add_channel_dialog.h"
#include "view_multi_seq_edit_dlg.h"
#include "video_ptz.h"
#include "view_save_dlg.h"
#include "wall_sceneedit.h"
#include "wall_select_dlg.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QScopeGuard>
#include <QFontInfo>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <QAction>

using namespace shelltest;
using formsfit::clippedTexts;

// The client with the Simplified Chinese translation loaded: no text it shows is still the
// English source of a translated message.
class TestChineseClient : public QObject
{
    Q_OBJECT

    // Cells the devices supply as they are, whatever the client's language: the configuration
    // text the demo decoders report in the online search (it may or may not have arrived when the
    // table is read).
    const QSet<QString> kSiteData{QStringLiteral("Decoder")};
    QSet<QString> m_english;                   // sources whose translation differs
    // Each pattern is anchored, so it matches only a whole shown text, with at least one character
    // in each marker's place.
    QList<QRegularExpression> m_englishForms;  // those with place markers, as patterns
    // Built once at 1920 by 1080 in initTestCase and shared by the page tests and by the download
    // dialogs taken from its status bar.
    Frame* m_frame = nullptr;

    // Returns true when a shown line equals a plain source or matches a marker pattern. Blank text
    // never counts.
    bool isEnglish(const QString& shown) const
    {
        QString text = shown.trimmed();
        // Removes shortcut ampersands the way a button shows them: a lone & goes and && becomes
        // one &. \x01 holds the doubled ampersand while the lone ones are removed, so "&Save &&
        // Exit" becomes "Save & Exit".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace('\x01', '&');
        if (text.isEmpty())
            return false;
        // The raw text is also tried, so sources that keep surrounding spaces or a literal & still
        // match.
        if (m_english.contains(text) || m_english.contains(shown))
            return true;
        // Patterns are tried only after the exact lookups fail; a list of regular expressions is
        // slower than a set lookup.
        for (const QRegularExpression& re : m_englishForms)
            if (re.match(text).hasMatch())
                return true;
        return false;
    }

    // The English texts a window shows: captions, tool tips, list entries, headers and cells.
    QStringList englishLeft(QWidget* root) const
    {
        QStringList out;
        // Each line of a multi-line text is checked on its own. The owner is reported once per
        // text, with its class and object name, so the failing widget can be found.
        auto check = [&](QObject* o, const QString& text) {
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (isEnglish(line)) {
                    out << QStringLiteral("%1(%2): \"%3\"").arg(QString::fromLatin1(o->metaObject()->className()),
                                                                o->objectName(), line);
                    return;
                }
        };
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        // findChildren returns only descendants, so the root is added in front to check its own
        // title and texts.
        widgets.prepend(root);
        for (QWidget* w : widgets) {
            // Descendants hidden relative to the root are skipped. Because isVisibleTo judges
            // against the root, a tree can be checked before it is shown.
            if (w != root && !w->isVisibleTo(root))
                continue;
            if (w->isWindow())
                check(w, w->windowTitle());
            check(w, w->toolTip());
            for (QAction* a : w->actions()) {
                check(a, a->text());
                check(a, a->toolTip());
            }
            if (auto* l = qobject_cast<QLabel*>(w)) {
                // Rich text is converted to plain text through QTextDocument, so markup neither
                // hides words nor splits them.
                if (Qt::mightBeRichText(l->text())) {
                    QTextDocument doc;
                    doc.setHtml(l->text());
                    check(l, doc.toPlainText());
                } else {
                    check(l, l->text());
                }
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                check(b, b->text());
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // Every combo item is checked, not only the current one, because the whole list
                // shows when it opens.
                for (int i = 0; i < c->count(); ++i)
                    check(c, c->itemText(i));
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // Both the placeholder and any text already filled in are checked.
                check(e, e->placeholderText());
                check(e, e->text());
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                check(g, g->title());
            } else if (auto* t = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < t->count(); ++i) {
                    check(t, t->tabText(i));
                    check(t, t->tabToolTip(i));
                }
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                // A view without a model has nothing to read; continue moves on to the next
                // widget.
                QAbstractItemModel* m = v->model();
                if (!m)
                    continue;
                for (int c = 0; c < m->columnCount(); ++c)
                    check(v, m->headerData(c, Qt::Horizontal).toString());
                // At most 40 rows, and at most 40 children under each cell, limit the time spent
                // on large tables and trees.
                const int rows = qMin(m->rowCount(), 40);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < m->columnCount(); ++c) {
                        const QModelIndex i = m->index(r, c);
                        const QString cell = i.data(Qt::DisplayRole).toString();
                        // Display text listed in kSiteData is supplied by devices and is skipped,
                        // but its tool tip is still checked.
                        if (!kSiteData.contains(cell))
                            check(v, cell);
                        check(v, i.data(Qt::ToolTipRole).toString());
                        // Children are read in column 0 under each cell's index, so tree items are
                        // checked one level down.
                        for (int k = 0; k < qMin(m->rowCount(i), 40); ++k)
                            check(v, m->index(k, 0, i).data().toString());
                    }
            }
        }
        // One widget can show the same text in several places; it is listed once.
        out.removeDuplicates();
        return out;
    }

    // Lets queued events, such as layout requests from the previous step, run before texts and
    // sizes are read.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // A screenshot is saved only when QV_SHOTS names a directory; the file there is the name with
    // .png added.
    void saveShot(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("QV_SHOTS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // The English left on a page and on each page of its stacks and tab widgets.
    QStringList pageEnglish(QWidget* page, const QString& name)
    {
        QStringList out = englishLeft(page);
        // The shot is of the whole frame, so it also shows the title and status bars around the
        // page.
        saveShot(m_frame, name);
        // Each stacked page is made current in turn, because englishLeft skips widgets not visible
        // to the root. The old index is restored, so later checks see the page as it was.
        for (QStackedWidget* s : page->findChildren<QStackedWidget*>()) {
            const int was = s->currentIndex();
            for (int i = 0; i < s->count(); ++i) {
                s->setCurrentIndex(i);
                settle();
                out << englishLeft(s->widget(i));
            }
            s->setCurrentIndex(was);
        }
        // Tab widgets are walked the same way, and their current tab is restored too.
        for (QTabWidget* t : page->findChildren<QTabWidget*>()) {
            const int was = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                settle();
                out << englishLeft(t->widget(i));
            }
            t->setCurrentIndex(was);
        }
        out.removeDuplicates();
        return out;
    }

    // Failure message: the count, then one text per indented line.
    static QString listed(const QStringList& items)
    {
        return QString::number(items.size()) + QStringLiteral(" text(s):\n  ") + items.join(QStringLiteral("\n  "));
    }

private slots:
    // Order matters. The session logs in first. The translation is loaded before the frame is
    // built, so widgets get Chinese texts when they are constructed. The font and style sheet are
    // set as at start-up.
    void initTestCase()
    {
        resetSite();
        login("admin");
        LoginDlg::LoadTranslation(QStringLiteral("Chs"));
        QApplication::setFont(ShellStartup::ChooseFont("Chs"));
        QVERIFY(ShellStartup::ApplyStyleSheet(QString::fromStdString(CCommonUtil::GetModulePath())));
        // A known message confirms the translation is active before the .ts file is parsed.
        QCOMPARE(QCoreApplication::translate("LoginDlg", "Login"), QStringLiteral("登录"));

        QString error;
        // The .ts file is read from the source tree. Its messages give the English sources that
        // must not appear.
        const TsMessages chs = readTs(QDir(qvtest::sourceDir()).filePath(QStringLiteral("res/lang/lang_Chs.ts")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Matches %1 to %99, and the %L form used for localised numbers.
        static const QRegularExpression marker(QStringLiteral("%L?\\d{1,2}"));
        // Three or more ASCII letters in a row count as an English word.
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        for (const TsMessage& m : chs) {
            // Only the first translation form is compared with the source.
            if (m.translations.value(0) == m.source)
                continue;   // kept as it is (codec names, units)
            // A source without markers goes into the exact set as it is.
            if (!m.source.contains(marker)) {
                m_english.insert(m.source);
                continue;
            }
            // A marker source whose literal text holds no word, such as "%1:%2", is skipped, since
            // its pattern would match almost anything.
            QString literal = m.source;
            literal.remove(marker);
            if (!literal.contains(word))
                continue;
            // Literal pieces are escaped and joined by .+, so "%1 of %2" splits into an empty
            // piece, " of " and an empty piece. It becomes ^.+ of .+$ with the spaces escaped,
            // which matches "3 of 10".
            QStringList pieces = m.source.split(marker);
            for (QString& piece : pieces)
                piece = QRegularExpression::escape(piece);
            const QString pattern = pieces.join(QStringLiteral(".+"));
            m_englishForms << QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
        }
        // A lower bound against a .ts file that parses but yields few messages; that would let
        // every check pass without finding anything.
        QVERIFY(m_english.size() > 1000);

        m_frame = new Frame(nullptr);
        m_frame->resize(1920, 1080);
        m_frame->show();
        // Waiting for exposure makes visibility and geometry real before the page tests read them.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    }
    // Undoes initTestCase in reverse, so later test classes in the process start with defaults.
    void cleanupTestCase()
    {
        delete m_frame;
        m_frame = nullptr;
        qApp->setStyleSheet(QString());
        LoginDlg::LoadTranslation(QStringLiteral("Eng"));
        CServiceManager::GetInstance()->SessionLogout();
    }

    // The start-up font for Chinese draws with Noto Sans CJK.
    void chineseFont()
    {
        QFont f = ShellStartup::ChooseFont("Chs");
        // QFontInfo reports the family actually resolved, not the one asked for, so a missing font
        // fails here.
        QVERIFY2(QFontInfo(f).family().startsWith(QStringLiteral("Noto Sans CJK")), qPrintable(QFontInfo(f).family()));
        QVERIFY(QFontMetrics(f).inFont(QChar(0x7535)));   // 电
    }

    // The PTZ panel's lens captions, 3-D button and tabs are Chinese texts that fit.
    void ptzPanelLabels()
    {
        VideoPtz ptz(nullptr);
        ptz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ptz));
        settle();
        saveShot(&ptz, QStringLiteral("zh_ptz_panel"));
        // Object names paired with their expected captions; the 3D button keeps a Latin caption.
        const std::pair<const char*, const char*> labels[] = {
            {"PtzFocus", "聚焦"}, {"PtzZoom", "变倍"}, {"3DPosition", "3D"}, {"btnPreset", "预置点"}, {"btnPatrol", "巡航"}};
        for (const auto& l : labels) {
            auto* b = ptz.findChild<QPushButton*>(QLatin1String(l.first));
            QVERIFY2(b, l.first);
            QCOMPARE(b->text(), QString::fromUtf8(l.second));
        }
        // clippedTexts lists texts the panel cannot draw in full; any entry fails the test.
        const QStringList clipped = clippedTexts(&ptz);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

    // Dates in operation-log texts: the log's own format inside the Chinese sentence.
    void logTextDates()
    {
        const QDateTime s(QDate(2026, 12, 12), QTime(12, 24, 54));
        // Start and end, 300 seconds apart, are encoded in param1 as epoch seconds after S and E.
        // The expected sentence shows both as date and time, 12:24:54 and 12:29:54.
        const QByteArray p1 = QStringLiteral("Lobby/S%1/E%2").arg(s.toSecsSinceEpoch()).arg(s.addSecs(300).toSecsSinceEpoch()).toUtf8();
        CLogBean rec;
        rec.logType = 2;
        rec.textCode = 45;
        rec.logUser = "admin";
        rec.param1 = p1.constData();
        // Description builds the sentence from the record's type, text code, user and parameters.
        const QString text = LogModel::Description(rec);
        QVERIFY2(text.contains(QStringLiteral("开始时间：2026-12-12 12:24:54，结束时间：2026-12-12 12:29:54")), qPrintable(text));
        QString words = text;
        // The user and place names come from the record and stay as given, so they are removed
        // before searching for any other English word.
        words.remove(QStringLiteral("admin")).remove(QStringLiteral("Lobby"));
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(text));
    }

    void modulePages_data()
    {
        QTest::addColumn<int>("page");
        // Row tags in page order. The loop reads FRAME_PAGE_COUNT of them, so the array must hold
        // at least that many.
        const char* names[] = {"home",  "live1",        "live2",        "live3",  "live4", "playback",
                               "emap",  "wall",         "view",         "alarm_config",    "alarm_records",
                               "sequence", "audio",     "people_counting", "devices",      "users",
                               "recording_schedule",    "operation_log"};
        for (int i = 0; i < FRAME_PAGE_COUNT; ++i)
            QTest::newRow(names[i]) << i;
    }
    void modulePages()
    {
        QFETCH(int, page);
        // Shows the page in the shared frame. The page widget is then taken from the frame and
        // must be visible.
        m_frame->ShowPage(page);
        settle();
        QWidget* form = m_frame->Page(page);
        QVERIFY(form->isVisible());
        // The screenshot is named after the row tag with a zh_ prefix.
        QStringList left = pageEnglish(form, QStringLiteral("zh_") + QString::fromLatin1(QTest::currentDataTag()));
        // The title and status bars with it.
        left << englishLeft(m_frame->Title()) << englishLeft(m_frame->Status());
        left.removeDuplicates();
        QVERIFY2(left.isEmpty(), qPrintable(listed(left)));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"about", "customer_service", "login", "client_configuration", "alarm_output_control",
                              "acknowledge_alarms", "alarm_plan", "select_channels", "add_encoding_device",
                              "add_decoding_device", "group_info", "edit_network_address", "select_group",
                              "add_preset", "custom_tag", "holiday", "sequence_interval", "save_view",
                              "scene_info", "select_video_wall", "log_details", "download_tasks",
                              "recording_download", "schedule_template", "map_pictures", "keyboard_camera",
                              "keyboard_camera_item", "keyboard_video_wall", "keyboard_video_wall_item", "disk_status",
                              "client_upgrade", "lower_version"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void dialogs()
    {
        QFETCH(QString, name);
        // Factories build a dialog only when its row runs. login, download_tasks and
        // recording_download are shared instances that must not be deleted, so they have no entry
        // and take the branches below, left unowned.
        const std::map<QString, std::function<QWidget*()>> make = {
            {"about", [] { return new AboutDlg(nullptr); }},
            {"customer_service", [] { return new CustomerServiceDlg(nullptr); }},
            {"client_configuration", [] { return new SysConfigDlg(0); }},
            {"alarm_output_control", [] { return new AlarmOutCtrlDlg(102); }},
            {"acknowledge_alarms", [] { return new AlarmRecordConfirmDlg; }},
            {"alarm_plan", [] { return new AlarmConfigDialog(0); }},
            {"select_channels", [] { return new AddChannelDialog(1001, 1); }},
            {"add_encoding_device", [] { return new DevEncodeInfo; }},
            {"add_decoding_device", [] { return new DevDecoderInfo; }},
            {"group_info", [] { return new GroupInfo; }},
            {"edit_network_address", [] { return new DevModifyIpAddressDlg; }},
            {"select_group", [] { return new DevSelectGroupDlg; }},
            {"add_preset", [] { return new LiveAddPreset; }},
            {"custom_tag", [] { return new PlaybackCustomTag; }},
            {"holiday", [] { return new AddHolidayDlg; }},
            {"sequence_interval", [] { return new MultiSeqEditDlg; }},
            {"save_view", [] { return new ViewSaveDlg; }},
            {"scene_info", [] { return new WallSceneEdit; }},
            {"select_video_wall", [] { return new WallSelectDlg; }},
            {"log_details", [] { return new LogDetailInfoDlg; }},
            {"schedule_template", [] { return new TemplateDlg; }},
            {"map_pictures", [] { return new MapPicDlg; }},
            {"keyboard_camera", [] { return new Keyboard_Device_Dlg; }},
            {"keyboard_camera_item", [] { return new KeyboardCamModifyDlg; }},
            {"keyboard_video_wall", [] { return new Keyboard_JVWall_Dlg; }},
            {"keyboard_video_wall_item", [] { return new KeyboardJVWallModDlg; }},
            {"disk_status", [] { return new CStatusWindow; }},
            {"client_upgrade", [] { return new LoginVerDlg(nullptr); }},
            {"lower_version", [] { return new LoginLowerVerDlg(nullptr); }},
        };
        QWidget* shown = nullptr;
        // Deletes a dialog built here when the row ends, also when a check returns early.
        std::unique_ptr<QWidget> owned;
        if (name == QLatin1String("login")) {
            shown = LoginDlg::GetInstance();
            LoginDlg::GetInstance()->InitLoginMode(LOGIN_MODE_START);
        } else if (name == QLatin1String("download_tasks")) {
            shown = m_frame->Status()->GetTaskWindow();
        } else if (name == QLatin1String("recording_download")) {
            shown = m_frame->Status()->GetMultiDownloadWindow();
        } else {
            // map::at throws for a row name that has no factory.
            owned.reset(make.at(name)());
            shown = owned.get();
        }
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        settle();
        saveShot(shown, QStringLiteral("zh_dlg_") + name);
        QStringList left = englishLeft(shown);
        // Unlike pageEnglish, the stack indexes are not restored, which matters only for the
        // shared instances.
        for (QStackedWidget* s : shown->findChildren<QStackedWidget*>())
            for (int i = 0; i < s->count(); ++i) {
                s->setCurrentIndex(i);
                settle();
                left << englishLeft(s->widget(i));
            }
        left.removeDuplicates();
        // Translated texts that do not fit (a line edit's height is the font's, as in English).
        static const QRegularExpression cjk(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
        // Only clipped texts holding a CJK ideograph count, so numbers or names in Latin letters
        // that are cut short are not reported.
        const QStringList clipped = clippedTexts(shown).filter(cjk);
        // Hidden before the checks, so a failing row does not leave a shared window on screen for
        // the rows after it.
        shown->hide();
        QVERIFY2(left.isEmpty(), qPrintable(listed(left)));
        QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("clipped: ") + clipped.join(QStringLiteral("; "))));
    }

    // These switch the language, so they run after the checks of the frame built in Chinese.
    // Qt's own dialogs speak the client's language, also after the language is switched.
    void qtOwnDialogs()
    {
        static const QRegularExpression cjk(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
        // Opens Qt's non-native file dialog, whose texts come from Qt's own translations. Returns
        // the caption of its look-in label, or an empty string if the dialog never appeared.
        auto lookIn = [this](const QString& shot) {
            QFileDialog dlg(nullptr, QString(), QDir::tempPath());
            dlg.setOption(QFileDialog::DontUseNativeDialog);
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                return QString();
            settle();
            saveShot(&dlg, shot);
            auto* label = dlg.findChild<QLabel*>(QStringLiteral("lookInLabel"));
            return label ? label->text() : QString();
        };
        QVERIFY2(lookIn(QStringLiteral("zh_qt_file_dialog")).contains(cjk), qPrintable(lookIn(QString())));
        // Switching to English and back must also swap Qt's translations, which is checked through
        // a QPlatformTheme message at each step.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        LoginDlg::LoadTranslation(QStringLiteral("Eng"));
        QCOMPARE(lookIn(QStringLiteral("en_qt_file_dialog")), QStringLiteral("Look in:"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        LoginDlg::LoadTranslation(QStringLiteral("Chs"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        // The client's own texts still win.
        QCOMPARE(QCoreApplication::translate("LoginDlg", "Login"), QStringLiteral("登录"));
    }

    // Every button of the client configuration keeps at least its size hint on every page, in
    // both languages.
    void configurationButtons_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Chs") << QStringLiteral("Chs");
        QTest::newRow("Eng") << QStringLiteral("Eng");
    }
    void configurationButtons()
    {
        QFETCH(QString, language);
        LoginDlg::LoadTranslation(language);
        // Restores Chinese when the row ends, also on a failed check, so later rows keep the
        // language the frame was built in.
        const auto back = qScopeGuard([] { LoginDlg::LoadTranslation(QStringLiteral("Chs")); });
        SysConfigDlg dlg(0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* stack = dlg.findChild<QStackedWidget*>(QStringLiteral("oStackedWidget"));
        QVERIFY(stack);
        QStringList small;
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            settle();
            saveShot(&dlg, (language == QLatin1String("Chs") ? QStringLiteral("zh") : QStringLiteral("en")) + QStringLiteral("_config_page%1").arg(i));
            for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>()) {
                // Hidden buttons and buttons fully covered by others are not judged.
                if (!b->isVisibleTo(&dlg) || b->visibleRegion().isEmpty())
                    continue;
                // The hint is capped by the maximum size, since a button limited on purpose can
                // never reach its full hint.
                const QSize hint = b->sizeHint().boundedTo(b->maximumSize());
                if (b->width() < hint.width() || b->height() < hint.height())
                    small << QStringLiteral("page %1 %2 \"%3\" %4x%5 < %6x%7")
                                 .arg(i).arg(b->objectName(), b->text()).arg(b->width()).arg(b->height())
                                 .arg(hint.width()).arg(hint.height());
            }
        }
        small.removeDuplicates();
        QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char('\n'))));
    }
};

QV_TEST_CLASS(TestChineseClient)
#include "tst_chinese_client.moc"
