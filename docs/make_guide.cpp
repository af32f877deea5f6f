// Build tool: typesets the operator's guide (Markdown) into the PDF that Help opens.
//   make_guide <guide.md> <talvane.pdf>
// Runs on the toolkit's offscreen platform, so the build needs no display.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_guide <guide.md> <output.pdf>\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());
    if (text.trimmed().isEmpty()) {
        std::fprintf(stderr, "make_guide: %s is empty\n", argv[1]);
        return 1;
    }

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    doc.setMarkdown(text);
    // The document's title is its first heading.
    QString title = QStringLiteral("Operator's guide");
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("# "))) {
            title = line.mid(2).trimmed();
            break;
        }

    // Written to a temporary file and renamed, so a failed run leaves no half document behind.
    const QString outName = QString::fromLocal8Bit(argv[2]);
    const QString tmpName = outName + QStringLiteral(".part");
    {
        QPdfWriter pdf(tmpName);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("rigdesk"));
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)));
        doc.print(&pdf);
    }
    QFile::remove(outName);
    if (!QFile::rename(tmpName, outName)) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", argv[2]);
        QFile::remove(tmpName);
        return 1;
    }
    return 0;
}
