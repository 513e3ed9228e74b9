// The drawings of the resources turned into pixels: by the program at run
// time, and by the build for the screen scales met most (1, 1.5 and 2), so
// that a start on such a screen parses no SVG and lays out none of the
// schematic's texts. Both go through the same code, so both give the same pixels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <string_view>

namespace window {

// Device pixel ratios with pictures made at build time.
inline constexpr std::array<qreal, 3> kPrerenderedScales{1.0, 1.5, 2.0};
// Sides of the application icon, in pixels.
inline constexpr std::array<int, 6> kIconSides{16, 24, 32, 48, 64, 128};

// The SVG file drawn into `size` logical pixels at `devicePixelRatio`. With
// transparentKey, the colour of the bottom-left pixel becomes transparent, as
// the pictures of the original platform did. A file that does not load gives
// a null image.
QImage renderSvg(const QString& file, QSize size, bool transparentKey, qreal devicePixelRatio);

// The SVG file drawn into a square of `side` pixels.
QImage renderIcon(const QString& file, int side);

// Name of a picture made at build time: its drawing's file stem ("schema")
// and its scale, or the icon's side.
QString prerenderedName(std::string_view stem, qreal devicePixelRatio);
QString prerenderedIconName(int side);

// Pictures are stored as their raw premultiplied ARGB pixels after a short
// header: loading one is a copy, with nothing to decode.
QByteArray encodePixels(const QImage& image);
// A null image when the data is not such a picture.
QImage decodePixels(const QByteArray& data);
// The same picture over the bytes themselves, which must then outlive every
// copy of the image (the program's resources do): a start copies none of
// its pixels. Bytes not aligned for whole pixels are copied.
QImage viewPixels(const char* data, qsizetype size);

}  // namespace window
