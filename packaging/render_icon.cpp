// Build-time tool: draws an SVG icon into square PNG files for the icon theme.
// usage: render_icon [--palette] <icon.svg> <size> <out.png> [<size> <out.png> ...]
//
// --palette writes each PNG with a palette of at most 256 colours: the
// drawing's most frequent colours (its flat areas, then the commonest edge
// blends), each pixel the nearest of them. The icon is a few flat colours, so
// the result looks the same and takes about a third of the bytes: the web
// edition counts every byte of its site.
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

QImage withPalette(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ++counts[line[x]];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    // Most frequent first; equal counts by colour, so that the file is the
    // same from build to build.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> table;
    for (std::size_t i = 0; i < byCount.size() && i < 256; ++i) table.push_back(byCount[i].second);
    return image.convertToFormat(QImage::Format_Indexed8, table,
                                 Qt::ThresholdDither | Qt::ThresholdAlphaDither | Qt::AvoidDither);
}

}  // namespace

int main(int argc, char* argv[]) {
    bool palette = false;
    if (argc > 1 && std::strcmp(argv[1], "--palette") == 0) {
        palette = true;
        --argc;
        ++argv;
    }
    if (argc < 4 || argc % 2 != 0) {
        std::fputs(
            "usage: render_icon [--palette] <icon.svg> <size> <out.png> [<size> <out.png> ...]\n",
            stderr);
        return 2;
    }
    // Raster painting into an image needs no application object, hence no
    // display, no platform plugin and no runtime folder at build time.
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const int side = std::atoi(argv[i]);
        if (side <= 0) {
            std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (palette) image = withPalette(image);
        if (!image.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
