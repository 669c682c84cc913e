// Writes the user manual as PDF from its Markdown source with Qt's own PDF writer.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Set before QGuiApplication is built, so that it runs without a display; the PDF writer and
    // fonts need the GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A wrong argument count exits with 2, while read and write failures exit with 1.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: manualgen <manual.md> <manual.pdf>\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "manualgen: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());

    const QString out = args[2];
    // The PDF goes to "<out>.part" first; out is only replaced after the writer has closed the
    // file at the end of the block.
    const QString partial = out + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Quorvex Video Management Software - User Manual"));
        writer.setCreator(QStringLiteral("Quorvex"));
        // At 96 dpi, paintRectPixels below gives the page in the document's own pixel units.
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                         QPageLayout::Millimeter));

        QTextDocument doc;
        QFont font(QStringLiteral("Noto Sans"));
        font.setPointSizeF(10.5);
        doc.setDefaultFont(font);
        doc.setDefaultStyleSheet(QStringLiteral("h1 { color: #1f3a60; } h2 { color: #2565cc; } h3 { color: #31425b; }"));
        doc.setMarkdown(markdown);
        // A4 is 210 mm wide, minus 2 x 18 mm of margins leaves 174 mm, which is about 657 px at 96
        // dpi; the document flows its text into pages of that size.
        doc.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        doc.print(&writer);
        if (doc.pageCount() < 1) {
            std::fprintf(stderr, "manualgen: empty manual\n");
            return 1;
        }
    }
    // The old file is removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(out);
    if (!QFile::rename(partial, out)) {
        std::fprintf(stderr, "manualgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
