#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstring>
#include <optional>

namespace window {

namespace {

constexpr char kMagic[4] = {'V', 'P', 'X', '1'};

struct Header {
    char magic[4];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t ratioPercent;  // device pixel ratio × 100
};

}  // namespace

QImage renderSvg(const QString& file, QSize size, bool transparentKey, qreal devicePixelRatio) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid() || size.isEmpty()) return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    if (transparentKey && !image.isNull()) {
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key) line[x] = 0;
            }
        }
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage renderIcon(const QString& file, int side) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

QString prerenderedName(std::string_view stem, qreal devicePixelRatio) {
    return QStringLiteral("%1@%2x.px")
        .arg(QString::fromUtf8(stem.data(), static_cast<qsizetype>(stem.size())))
        .arg(devicePixelRatio);
}

QString prerenderedIconName(int side) {
    return QStringLiteral("icon-%1.px").arg(side);
}

QByteArray encodePixels(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<std::uint32_t>(image.width());
    h.height = static_cast<std::uint32_t>(image.height());
    h.ratioPercent = static_cast<std::uint32_t>(qRound(image.devicePixelRatio() * 100));
    QByteArray out(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < image.height(); ++y) {
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                   static_cast<qsizetype>(image.width()) * 4);
    }
    return out;
}

namespace {

qsizetype rowBytes(const Header& h) {
    return static_cast<qsizetype>(h.width) * 4;
}

// The header of such a picture, when `data` is one whole.
std::optional<Header> pictureHeader(const char* data, qsizetype size) {
    Header h{};
    if (size < static_cast<qsizetype>(sizeof h)) return std::nullopt;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > 16384 || h.height > 16384) {
        return std::nullopt;
    }
    if (size != static_cast<qsizetype>(sizeof h) + rowBytes(h) * h.height) return std::nullopt;
    return h;
}

// The picture whose pixels follow its header, copied into an image of its own.
QImage copiedPixels(const Header& h, const char* pixels) {
    const qsizetype row = rowBytes(h);
    QImage image(static_cast<int>(h.width), static_cast<int>(h.height),
                 QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), pixels + row * y, static_cast<std::size_t>(row));
    }
    image.setDevicePixelRatio(h.ratioPercent / 100.0);
    return image;
}

}  // namespace

QImage decodePixels(const QByteArray& data) {
    const std::optional<Header> h = pictureHeader(data.constData(), data.size());
    return h ? copiedPixels(*h, data.constData() + sizeof *h) : QImage();
}

QImage viewPixels(const char* data, qsizetype size) {
    const std::optional<Header> h = pictureHeader(data, size);
    if (!h) return {};
    const char* pixels = data + sizeof *h;
    // QImage reads whole 32-bit pixels from the rows it is given.
    if (reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) != 0) {
        return copiedPixels(*h, pixels);
    }
    QImage image(reinterpret_cast<const uchar*>(pixels), static_cast<int>(h->width),
                 static_cast<int>(h->height), rowBytes(*h), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(h->ratioPercent / 100.0);
    return image;
}

}  // namespace window
