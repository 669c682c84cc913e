// Every picture path the sources use resolves in the compiled resources, and the
// rendered pictures match their table.
#include "qv_test.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QTextStream>
#include <QFrame>

namespace {

// Lists every file under the three resource roots and caches the list in a function-local static.
// Because the cache test is isEmpty(), a build with no such files rescans on every call.
QStringList resourcePictures()
{
    static QStringList all;
    if (all.isEmpty()) {
        for (const char* root : {":/pic", ":/picquorvex", ":/png"}) {
            QDirIterator it(QString::fromLatin1(root), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                all << it.next();
        }
    }
    return all;
}

// Empty when the path resolves; else what is wrong with it.
QString problemOf(const QString& prefix, const QString& path)
{
    // scanText captures either ":" or ":/" as the prefix, so a bare colon is reported here before
    // any lookup.
    if (prefix != QLatin1String(":/"))
        return QStringLiteral("missing slash after the colon");
    const QString full = prefix + path;
    const int pct = full.indexOf(QLatin1Char('%'));
    // A path is partial when it holds a % placeholder or has no suffix. In that case only the part
    // before the % must begin some resource path. For example,
    // ":/pic/custom_view/default_view_%1_sel.png" is checked as the head
    // ":/pic/custom_view/default_view_".
    const bool partial = pct >= 0 || QFileInfo(full).suffix().isEmpty();
    // This runs before the partial case because a folder path also has no suffix; otherwise it
    // would get the prefix verdict instead of "no such folder".
    if (full.endsWith(QLatin1Char('/')))
        return QFileInfo(full).isDir() ? QString() : QStringLiteral("no such folder");
    if (partial) {
        const QString head = pct >= 0 ? full.left(pct) : full;
        for (const QString& r : resourcePictures())
            if (r.startsWith(head))
                return {};
        return QStringLiteral("no picture starts so");
    }
    // A complete name must exist exactly as written, so add_pressed.png is reported missing even
    // when add_normal.png exists.
    return QFile::exists(full) ? QString() : QStringLiteral("missing");
}

struct PictureRef {
    int line;
    QString path;
    QString problem;
};

QList<PictureRef> scanText(const QString& text)
{
    // Group 1 is the colon with or without its slash, and group 2 is the path from the pic folder
    // on. The character class excludes quotes, spaces and brackets. So in
    // QString(":/pic/tree_node/") + name the match stops at "pic/tree_node/", which is then
    // checked as a folder.
    static const QRegularExpression re(QStringLiteral(R"re((:/?)(pic(?:quorvex)?/[-A-Za-z0-9_+./%]*))re"));
    QList<PictureRef> refs;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        auto it = re.globalMatch(lines[i]);
        while (it.hasNext()) {
            const auto m = it.next();
            QString path = m.captured(2);
            // Trailing dots are dropped, so ":/pic/a.png." is checked as ":/pic/a.png".
            while (path.endsWith(QLatin1Char('.')))
                path.chop(1);
            refs.append({i + 1, m.captured(1) + path, problemOf(m.captured(1), path)});
        }
    }
    return refs;
}

// Holds one table line: path, glyph, colour, size and state. In the file, the size is the fourth
// column and the state is the fifth.
struct Row {
    QString path, glyph, colour, state;
    QSize size;
};

QList<Row> pictureTable()
{
    QList<Row> rows;
    QFile f(qvtest::sourceDir() + QStringLiteral("/tools/picgen/pictures.txt"));
    // A missing table yields no rows, which makes the row-count checks fail rather than skip.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&f);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString l = in.readLine().trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = l.split(QRegularExpression(QStringLiteral("\\s+")));
        if (c.size() != 5 || c[0].startsWith(QLatin1String("out:")))
            continue;
        const QStringList s = c[3].split(QLatin1Char('x'));
        // A size of "24x16" gives 24 by 16. A single number such as "24" gives a square, because
        // s.value(1, s[0]) falls back to the width.
        rows.append({c[0], c[1], c[2], c[4], QSize(s[0].toInt(), s.value(1, s[0]).toInt())});
    }
    return rows;
}

// Mean lightness and saturation of the opaque pixels.
void meanColour(const QImage& img, double* value, double* saturation)
{
    double v = 0, s = 0;
    int n = 0;
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor c = QColor::fromRgba(a.pixel(x, y));
            // Mostly transparent pixels are skipped so the background does not pull the means
            // towards zero. Value and saturation run from 0 to 255, and an image with no opaque
            // pixel gives 0 for both.
            if (c.alpha() < 100)
                continue;
            v += c.value();
            s += c.hsvSaturation();
            ++n;
        }
    *value = n ? v / n : 0;
    *saturation = n ? s / n : 0;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void scannerFindsFaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("existing") << R"(QIcon(":/pic/button/add_normal.png"))" << "";
        QTest::newRow("in a style sheet") << R"("QFrame{background-image:url(:/pic/tab/maintab_mid_sel.png);}")" << "";
        QTest::newRow("second product folder") << R"(":/picquorvex/button/refresh_dev.png")" << "";
        QTest::newRow("folder") << R"(QString(":/pic/tree_node/") + name)" << "";
        QTest::newRow("pattern") << R"(QString(":/pic/custom_view/default_view_%1_sel.png").arg(n))" << "";
        QTest::newRow("prefix of names") << R"(QString(":/pic/button/dev_") + kind + "_active.png")" << "";
        QTest::newRow("missing file") << R"(":/pic/button/not_there.png")" << "missing";
        QTest::newRow("missing state") << R"(":/pic/button/add_pressed.png")" << "missing";
        QTest::newRow("missing folder") << R"(":/pic/nothing/")" << "no such folder";
        QTest::newRow("pattern matches nothing") << R"(":/pic/tree/none_%1.png")" << "no picture starts so";
        QTest::newRow("colon without slash") << R"(":pic/button/email_normal.png")" << "missing slash after the colon";
    }
    void scannerFindsFaults()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const QList<PictureRef> refs = scanText(QStringLiteral("// first line\n") + text);
        QCOMPARE(refs.size(), 1);
        QCOMPARE(refs[0].line, 2);
        QCOMPARE(refs[0].problem, problem);
    }

    // Every picture path in the sources (code, service library, style sheet) resolves.
    void sourcePathsResolve_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("problem");
        const QString root = qvtest::sourceDir();
        // If sourceDir does not lead to a tree holding the style sheet, this check stops the data
        // function and prints the root.
        QVERIFY2(QFileInfo(root + QStringLiteral("/res/style_quorvex.qss")).exists(), qPrintable(root));
        int found = 0;
        for (const char* dir : {"code", "svc", "res"}) {
            QDirIterator it(root + QLatin1Char('/') + QLatin1String(dir),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qss")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadOnly));
                for (const PictureRef& r : scanText(QString::fromUtf8(f.readAll()))) {
                    // The row name gives the file relative to the root, the line and the path, so
                    // a failure points straight at its source.
                    const QString tag = QStringLiteral("%1:%2 %3").arg(file.mid(root.size() + 1)).arg(r.line).arg(r.path);
                    QTest::newRow(qPrintable(tag)) << r.path << r.problem;
                    ++found;
                }
            }
        }
        // Guards against a scan that finds nothing, which would run no rows and so pass.
        QVERIFY(found > 0);
    }
    void sourcePathsResolve()
    {
        QFETCH(QString, path);
        QFETCH(QString, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(path + QStringLiteral(": ") + problem));
    }

    // Each picture of the table is in the resources at its size; GIFs are animated.
    void tablePicturesRendered_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const QList<Row> rows = pictureTable();
        QVERIFY(rows.size() > 300);
        for (const Row& r : rows)
            QTest::newRow(qPrintable(r.path)) << QStringLiteral(":/") + r.path << r.size;
    }
    void tablePicturesRendered()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImageReader reader(path);
        QCOMPARE(reader.size(), size);
        // A GIF must have more than one frame, and every frame must have the table's size. Other
        // pictures must decode and carry an alpha channel.
        if (path.endsWith(QLatin1String(".gif"))) {
            QMovie movie(path);
            QVERIFY(movie.isValid());
            QVERIFY2(movie.frameCount() > 1, "not animated");
            for (int i = 0; i < movie.frameCount(); ++i) {
                QVERIFY(movie.jumpToFrame(i));
                QCOMPARE(movie.currentImage().size(), size);
            }
        } else {
            const QImage img = reader.read();
            QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
            QVERIFY2(img.hasAlphaChannel(), "expected a transparent background");
        }
    }

    // States of one picture: greyed when disabled or offline, brighter on hover, darker pressed.
    void statesLook_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("state");
        const QList<Row> rows = pictureTable();
        int found = 0;
        // Each state other than normal and sel is paired with the first normal row of the same
        // glyph, colour and size. Normal rows whose colour starts with #fff, and GIF states, get
        // no pair.
        for (const Row& r : rows) {
            if (r.state == QLatin1String("normal") || r.state == QLatin1String("sel"))
                continue;
            for (const Row& n : rows) {
                if (n.state == QLatin1String("normal") && n.glyph == r.glyph && n.colour == r.colour && n.size == r.size
                    && !n.colour.startsWith(QLatin1String("#fff")) && !r.path.endsWith(QLatin1String(".gif"))) {
                    QTest::newRow(qPrintable(r.path)) << QStringLiteral(":/") + n.path << QStringLiteral(":/") + r.path << r.state;
                    ++found;
                    break;
                }
            }
        }
        // At least 51 pairs must be found, so a change in the table's columns or state names
        // cannot silently empty this check.
        QVERIFY(found > 50);
    }
    void statesLook()
    {
        QFETCH(QString, normal);
        QFETCH(QString, other);
        QFETCH(QString, state);
        double nv, ns, ov, os;
        meanColour(QImage(normal), &nv, &ns);
        meanColour(QImage(other), &ov, &os);
        // Hover must raise the mean value and press must lower it. Every other state must be
        // nearly grey (mean saturation under 20 of 255) and no brighter. For example, against a
        // normal value of 180, a disabled picture with value 170 and saturation 12 passes, but one
        // with value 185 fails.
        if (state == QLatin1String("hover"))
            QVERIFY2(ov > nv, qPrintable(QStringLiteral("%1 not brighter").arg(other)));
        else if (state == QLatin1String("press"))
            QVERIFY2(ov < nv, qPrintable(QStringLiteral("%1 not darker").arg(other)));
        else
            QVERIFY2(os < 20 && ov <= nv, qPrintable(QStringLiteral("%1 not greyed").arg(other)));
    }
};

QV_TEST_CLASS(TestPictures)
#include "tst_pictures.moc"
