// Pictures drawn by the program itself: the two selection markers of the
// output buttons, and the rendering of the SVG resources into pixmaps.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace window {

// The markers of the look table (ui/look.h), ui::look::kMarkerSize logical
// pixels square, drawn for a screen of this scale.
// Green check mark: the output that is chosen.
QIcon chosenMarker(qreal devicePixelRatio);
// Red no-entry sign, a circle crossed by a diagonal bar: every other output.
QIcon notChosenMarker(qreal devicePixelRatio);

// The SVG resource drawn into `size` logical pixels. With transparentKey, the
// colour of the bottom-left pixel becomes transparent, as the pictures of the
// original platform did. At the scales the build draws for, its pixels are
// taken as they are. A resource that does not load gives a null pixmap.
QPixmap renderPicture(const QString& resource, QSize size, bool transparentKey,
                      qreal devicePixelRatio);

// The application icon at the usual sizes (made by the build).
QIcon applicationIcon();

}  // namespace window
