// Build step: draws the window's pictures and the application icon for the
// usual screen scales, into files the program carries as resources.
// Usage: render_pictures SOURCE_FOLDER OUTPUT_FOLDER
// (SOURCE_FOLDER holds the SVG files; run on the offscreen platform.)
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <set>

#include <ui/controls.h>
#include "pictures.h"

namespace {

bool write(const QString& path, const QImage& image) {
    if (image.isNull()) {
        std::fprintf(stderr, "render_pictures: nothing drawn for %s\n", qPrintable(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(window::encodePixels(image)) < 0) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: render_pictures SOURCE_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!output.mkpath(QStringLiteral("."))) return 1;

    bool ok = true;
    std::set<ui::Picture> done;
    for (const ui::ControlRow& row : ui::kControls) {
        if (row.kind != ui::Kind::Picture || !done.insert(row.picture).second) continue;
        const ui::PictureResource drawing = ui::resource(row.picture);
        const std::string_view file = drawing.path.substr(drawing.path.rfind('/') + 1);
        const std::string_view stem = file.substr(0, file.rfind('.'));
        const QString svg =
            source.filePath(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
        for (const qreal scale : window::kPrerenderedScales) {
            ok &= write(output.filePath(window::prerenderedName(stem, scale)),
                        window::renderSvg(svg, QSize(row.w, row.h), drawing.transparent, scale));
        }
    }
    for (const int side : window::kIconSides) {
        ok &= write(output.filePath(window::prerenderedIconName(side)),
                    window::renderIcon(source.filePath(QStringLiteral("icon.svg")), side));
    }
    return ok ? 0 : 1;
}
