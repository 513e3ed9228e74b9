#include "Unit1.h"

#include <calc_core/calc_core.hpp>

#include <QAction>
#include <QBackingStore>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#if VENTOREL_LINUX_TUNING && defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <map>

#include <ui/accessibility.h>
#include <ui/commands.h>
#include <ui/controls.h>
#include <ui/look.h>

#include "accessible.h"
#include "focus_ring.h"
#include "markers.h"
#include "output_button.h"
#include "palette.h"
#include "plain_label.h"
#include "result_field.h"
#include "scroller.h"
#include "updown.h"
#include "widgets.h"


namespace {

using ui::ControlRow;
using ui::Kind;

QColor qc(ui::look::Colour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The designed family where it is installed; elsewhere its stand-in, whose
// widths are close. Naming a family that is missing would let fontconfig
// substitute a much wider face.
QString uiFontFamily() {
    static const QString family = [] {
        const QString wanted = qs(ui::look::kFontFamily);
        return QFontDatabase::families().contains(wanted) ? wanted : qs(ui::look::kFontStandIn);
    }();
    return family;
}

QFont uiFont(int pixels, bool bold) {
    QFont font(uiFontFamily());
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(bold ? ui::look::kBoldWeight : ui::look::kNormalWeight));
    return font;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

std::span<const std::string_view> listItems(ui::List list) {
    switch (list) {
        case ui::List::Page1Capacitors:
            return calc_core::page1_capacitor_items();
        case ui::List::Page2Capacitors:
            return calc_core::page2_capacitor_items();
        case ui::List::Page2Resistors:
            return calc_core::page2_resistor_items();
        case ui::List::None:
            break;
    }
    return {};
}

window::ResultField* makeStaticText(QWidget* parent) {
    auto* field = new window::ResultField(parent);
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setLineWidth(1);
    field->setIndent(ui::look::kFieldIndent);
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    field->setAutoFillBackground(true);
    setColour(field, QPalette::Window, qc(ui::look::kField));
    return field;
}

QComboBox* makeComboBox(QWidget* parent, const ControlRow& row) {
    auto* box = new QComboBox(parent);
    // Its edit field lays its text out as soon as it exists: in the box's
    // own font, not in one inherited only to be replaced.
    box->setFont(uiFont(row.font_px, row.bold));
    box->setModel(new window::PickOnlyModel(box));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // No completion: typed text must never pick an item by itself.
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(ui::look::kListVisibleRows);
    for (const std::string_view item : listItems(row.list)) box->addItem(qs(item));
    // After the items: the list then measures them when it is first shown,
    // not once per item added.
    box->setItemDelegate(new window::FixedHeightDelegate(ui::look::kListItemHeight, box));
    // Show the designed text with no item selected.
    box->setCurrentIndex(-1);
    box->setEditText(qs(row.text));
    box->setCursor(Qt::PointingHandCursor);
    box->lineEdit()->setCursor(Qt::PointingHandCursor);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, qc(ui::look::kField));
    palette.setColor(QPalette::Button, qc(ui::look::kField));
    palette.setColor(QPalette::Text, qc(ui::look::kInkBlack));
    box->setPalette(palette);
    return box;
}

// The label of the item the box reports as selected, or "" when there is none.
QString selectedItemText(const QComboBox* box) {
    const int index = box->currentIndex();
    return index >= 0 ? box->itemText(index) : QString();
}

std::string decimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

QString joinedLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) text += qs(line) + QLatin1Char('\n');
    return text;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    window::installAccessibleInterfaces();
    setObjectName(qs(ui::kFormName));
    setWindowTitle(qs(ui::kCaption));
    // System menu and minimise only: no maximise button. The border stays sizeable.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(uiFont(ui::kDefaultFontPx, false));
    setAutoFillBackground(true);
    // Every colour the style draws with is the window's own, whatever the
    // desktop's; the window's ground is the workspace's.
    QPalette colours = window::designedPalette();
    colours.setColor(QPalette::Window, qc(ui::look::kWorkspace));
    setPalette(colours);
    resize(ui::kClientWidth, ui::kClientHeight);
    prepareBackingStore();

    const qreal dpr = devicePixelRatioF();
    drawnForRatio_ = dpr;
    chosenIcon_ = window::chosenMarker(dpr);
    notChosenIcon_ = window::notChosenMarker(dpr);

    buildControls(Stage::First);
    addCopyAction(control("P1page1"), 0);
    addPartsAction(control("P1page1"));
    connectEvents();
    buildTabOrder();
    focusRing_ = new window::FocusRing(this);
    focusRing_->watch(Feuillet->tabBar());
    focusRing_->watch(P1CHC1);
    for (window::OutputButton* button : outputButtons_) focusRing_->watch(button);
    nameForAssistiveTechnologies();
    buildKeyboardEntry();
    Feuillet->setCurrentIndex(0);
    Feuillet->tabBar()->setFocus();
    // A page switch before the first frame (a program may ask for one) finds
    // page 2 complete.
    connect(Feuillet, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) buildSecondPage();
    });
    FormCreate();
}

void TForm1::prepareBackingStore() {
    // The first frame writes every pixel of the window's backing store, and
    // the first write to each page of that fresh memory faults (about 3 ms
    // for the whole window). With the native window made now, the store gets
    // its memory now, and on Linux another thread faults its pages in while
    // the controls are built. Populating writes no pixel: whatever the store
    // does with its memory meanwhile, it finds its contents as they were.
    // Elsewhere, or without the start-up tuning, the first frame faults the
    // pages in itself.
    create();
    QBackingStore* store = backingStore();
    if (store == nullptr) return;
    store->resize(size());
#if VENTOREL_LINUX_TUNING && defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (image == nullptr || image->isNull()) return;
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = first & ~(page - 1);
    const std::uintptr_t end = first + static_cast<std::uintptr_t>(image->sizeInBytes());
    // A kernel without MADV_POPULATE_WRITE (before Linux 5.14) refuses it:
    // the first frame then faults the pages in itself, as it would anyway.
    backingStorePrefault_ = window::BesideThread([start, end] {
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    });
#endif
}

QWidget* TForm1::control(std::string_view name) const {
    return findChild<QWidget*>(qs(name));
}

void TForm1::buildControls(Stage stage) {
    const qreal dpr = devicePixelRatioF();
    for (const ControlRow& row : ui::kControls) {
        if (ui::onSecondPage(row) != (stage == Stage::Second)) continue;
        QWidget* parent = row.parent == ui::kFormName ? this : control(row.parent);
        Q_ASSERT(parent);
        QWidget* widget = nullptr;
        switch (row.kind) {
            case Kind::PageControl:
                widget = new window::PageControl(parent);
                break;
            case Kind::Page: {
                widget = new QWidget;
                // The tab widget takes the page over; the caption keeps its blanks.
                static_cast<QTabWidget*>(parent)->addTab(widget, qs(row.text));
                break;
            }
            case Kind::Panel:
                widget = new window::Panel(parent);
                setColour(widget, QPalette::Window, qc(ui::look::kPanel));
                break;
            case Kind::Label: {
                auto* label = new window::PlainLabel(parent);
                label->setTextFormat(Qt::PlainText);
                label->setText(qs(row.text));
                widget = label;
                break;
            }
            case Kind::StaticText:
                // The text comes after the font: a field lays its text out at once.
                widget = makeStaticText(parent);
                break;
            case Kind::ComboBox:
                widget = makeComboBox(parent, row);
                break;
            case Kind::UpDown: {
                auto* updown = new window::UpDown(parent);
                updown->setPosition(row.start);
                widget = updown;
                break;
            }
            case Kind::BitButton: {
                auto* button = new window::OutputButton(parent);
                button->setFocusPolicy(Qt::StrongFocus);
                // Lets Enter press the focused button, as Space does.
                button->setAutoDefault(true);
                button->setIconSize(QSize(ui::look::kMarkerSize, ui::look::kMarkerSize));
                widget = button;
                break;
            }
            case Kind::Picture: {
                auto* picture = new QLabel(parent);
                auto [it, isNew] = pictures_.try_emplace(row.picture);
                if (isNew) {
                    const ui::PictureResource drawing = ui::resource(row.picture);
                    it->second = window::renderPicture(qs(drawing.path), QSize(row.w, row.h),
                                                       drawing.transparent, dpr);
                }
                picture->setPixmap(it->second);
                widget = picture;
                break;
            }
        }
        widget->setObjectName(qs(row.name));
        // A font equal to the one it inherits is left inherited: setting it
        // would only cost a round of font events.
        if (const QFont font = uiFont(row.font_px, row.bold); widget->font() != font) {
            widget->setFont(font);
        }
        if (row.kind == Kind::StaticText) {
            static_cast<window::ResultField*>(widget)->setText(qs(row.text));
        }
        if (row.kind == Kind::Label || row.kind == Kind::StaticText) {
            setColour(widget, QPalette::WindowText,
                      qc(row.ink == ui::Ink::White ? ui::look::kInkWhite : ui::look::kInkBlack));
        }
        if (row.kind == Kind::Label) {
            widget->move(row.x, row.y);
            widget->adjustSize();
        } else if (row.kind != Kind::Page) {
            widget->setGeometry(row.x, row.y, row.w, row.h);
        }
        // The window has no layouts: a text keeps the size it is built with,
        // and a new text need not ask its page to lay itself out again.
        if (row.kind == Kind::Label || row.kind == Kind::StaticText) {
            widget->setFixedSize(widget->size());
        }
        // Built behind a shown window, a control shows with its page.
        if (stage == Stage::Second) widget->show();
    }

    if (stage == Stage::Second) {
        for (std::size_t i = 0; i < ui::kPage2OutputFields.size(); ++i) {
            p2OutputFields_[i] = findChild<window::ResultField*>(qs(ui::kPage2OutputFields[i]));
        }
        P2RESF = findChild<window::ResultField*>(QStringLiteral("P2RESF"));
        P2RESR2 = findChild<window::ResultField*>(QStringLiteral("P2RESR2"));
        P2CHR1 = findChild<QComboBox*>(QStringLiteral("P2CHR1"));
        P2CHC1 = findChild<QComboBox*>(QStringLiteral("P2CHC1"));
        P2RESF->setDescriber([this] { return page2Period(-1); });
        for (std::size_t i = 0; i < p2OutputFields_.size(); ++i) {
            p2OutputFields_[i]->setDescriber(
                [this, i] { return page2Period(static_cast<int>(i)); });
        }
        pictures_.clear();
        return;
    }
    Feuillet = findChild<QTabWidget*>(QStringLiteral("Feuillet"));
    for (std::size_t i = 0; i < ui::kDigits.size(); ++i) {
        digitUpDowns_[i] = findChild<window::UpDown*>(qs(ui::kDigits[i].updown));
        digitLabels_[i] = findChild<QLabel*>(qs(ui::kDigits[i].label));
    }
    for (std::size_t i = 0; i < ui::kOutputButtons.size(); ++i) {
        outputButtons_[i] = findChild<window::OutputButton*>(qs(ui::kOutputButtons[i].button));
    }
    for (std::size_t i = 0; i < ui::kPage1OutputFields.size(); ++i) {
        p1OutputFields_[i] = findChild<window::ResultField*>(qs(ui::kPage1OutputFields[i]));
    }
    P1QFBT = findChild<window::ResultField*>(QStringLiteral("P1QFBT"));
    P1RESR1 = findChild<window::ResultField*>(QStringLiteral("P1RESR1"));
    P1RESR2 = findChild<window::ResultField*>(QStringLiteral("P1RESR2"));
    P1CHC1 = findChild<QComboBox*>(QStringLiteral("P1CHC1"));
    P1QFBT->setDescriber([this] { return page1Period(-1); });
    for (std::size_t i = 0; i < p1OutputFields_.size(); ++i) {
        p1OutputFields_[i]->setDescriber([this, i] { return page1Period(static_cast<int>(i)); });
    }
    P1RESR1->setDescriber([this] { return r1Suggestions(); });
}

void TForm1::buildSecondPage() {
    if (secondPageBuilt_) return;
    secondPageBuilt_ = true;
    buildControls(Stage::Second);
    addCopyAction(control("P2page2"), 1);
    addPartsAction(control("P2page2"));
    connectSecondPageEvents();
    buildTabOrder();
    focusRing_->watch(P2CHC1);
    focusRing_->watch(P2CHR1);
    nameForAssistiveTechnologies();
}

bool TForm1::event(QEvent* event) {
    // On a screen of another scale, the markers and pictures drawn for the
    // one before would be scaled: they are drawn anew for this one. (Qt 6.6
    // and later also tell a ratio change within one screen.)
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        followScreenRatio();
    }
    return QWidget::event(event);
}

void TForm1::followScreenRatio() {
    const qreal dpr = devicePixelRatioF();
    if (dpr == drawnForRatio_) return;
    drawnForRatio_ = dpr;
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(outputButtons_.size()); ++i) {
        if (outputButtons_[i]->icon().cacheKey() == chosenIcon_.cacheKey()) chosen = i;
    }
    chosenIcon_ = window::chosenMarker(dpr);
    notChosenIcon_ = window::notChosenMarker(dpr);
    if (chosen >= 0) markOutputs(chosen);
    // The pictures built so far (page 2's are drawn for the screen it is
    // built on), each drawing once for both pages.
    std::map<ui::Picture, QPixmap> drawn;
    for (const ControlRow& row : ui::kControls) {
        if (row.kind != Kind::Picture) continue;
        auto* picture = findChild<QLabel*>(qs(row.name));
        if (!picture) continue;
        auto [it, isNew] = drawn.try_emplace(row.picture);
        if (isNew) {
            const ui::PictureResource drawing = ui::resource(row.picture);
            it->second = window::renderPicture(qs(drawing.path), QSize(row.w, row.h),
                                               drawing.transparent, dpr);
        }
        picture->setPixmap(it->second);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && !firstFrameDrawn_) {
        // The window draws its first frame as it takes this event; what it
        // did not need is done right after, once the event has reached it.
        QMetaObject::invokeMethod(this, &TForm1::afterFirstExpose, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::afterFirstExpose() {
    // An exposure that left the window unseen drew nothing: the next one will.
    if (firstFrameDrawn_ || !windowHandle() || !windowHandle()->isExposed()) return;
    firstFrameDrawn_ = true;
    windowHandle()->removeEventFilter(this);
    emit firstFrameDrawn();
    // Page 2, unless a page switch built it already.
    buildSecondPage();
}

void TForm1::connectEvents() {
    using Handler = void (TForm1::*)();

    constexpr std::array<Handler, 9> kDigitHandlers{
        &TForm1::P1FF1Click, &TForm1::P1FF2Click, &TForm1::P1FF3Click,
        &TForm1::P1FF4Click, &TForm1::P1FF5Click, &TForm1::P1FF6Click,
        &TForm1::P1FF7Click, &TForm1::P1FFAClick, &TForm1::P1FFBClick};

    constexpr std::array<Handler, 11> kOutputHandlers{
        &TForm1::P1Q04Click, &TForm1::P1Q05Click, &TForm1::P1Q06Click, &TForm1::P1Q07Click,
        &TForm1::P1Q08Click, &TForm1::P1Q09Click, &TForm1::P1Q10Click, &TForm1::P1Q12Click,
        &TForm1::P1Q13Click, &TForm1::P1Q14Click, &TForm1::P1QFBClick};

    for (std::size_t i = 0; i < digitUpDowns_.size(); ++i) {
        connect(digitUpDowns_[i], &window::UpDown::clicked, this, kDigitHandlers[i]);
    }
    for (std::size_t i = 0; i < outputButtons_.size(); ++i) {
        connect(outputButtons_[i], &QPushButton::clicked, this, kOutputHandlers[i]);
    }
    connectListChange(P1CHC1, &TForm1::P1CHC1Change);
    using window::TypedEntry;
    p1c1Typed_ = std::make_unique<TypedEntry>(
        P1CHC1, TypedEntry::Quantity::Capacitance, [this] { return P1C1; },
        [this](float value, const QString& label) {
            P1C1 = value;
            P1C1TXT = label;
            P1CAL();
        });
}

void TForm1::connectSecondPageEvents() {
    connectListChange(P2CHR1, &TForm1::P2CHR1Change);
    connectListChange(P2CHC1, &TForm1::P2CHC1Change);
    using window::TypedEntry;
    p2r1Typed_ = std::make_unique<TypedEntry>(
        P2CHR1, TypedEntry::Quantity::Resistance, [this] { return P2R1; },
        [this](float value, const QString& label) {
            P2R1 = value;
            P2R1TXT = label;
            P2CAL();
        });
    p2c1Typed_ = std::make_unique<TypedEntry>(
        P2CHC1, TypedEntry::Quantity::Capacitance, [this] { return P2C1; },
        [this](float value, const QString& label) {
            P2C1 = value;
            P2C1TXT = label;
            P2CAL();
        });
}

void TForm1::connectListChange(QComboBox* box, void (TForm1::*handler)()) {
    // A pick from the list and every edit of the text both raise the change event.
    connect(box, &QComboBox::activated, this, handler);
    connect(box, &QComboBox::editTextChanged, this, handler);
}

void TForm1::buildTabOrder() {
    // Hidden controls are skipped, so each page cycles through its own.
    QWidget::setTabOrder(Feuillet->tabBar(), P1CHC1);
    QWidget* previous = P1CHC1;
    for (window::OutputButton* button : outputButtons_) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    if (!P2CHC1) return;  // page 2 comes after the first frame
    QWidget::setTabOrder(previous, P2CHC1);
    QWidget::setTabOrder(P2CHC1, P2CHR1);
}

void TForm1::nameForAssistiveTechnologies() {
    for (const ui::AccessibleRow& row : ui::kAccessible) {
        QWidget* widget = control(row.control);
        if (!widget) continue;  // on page 2, not built yet
        widget->setAccessibleName(qs(row.name));
        if (!row.description.empty()) widget->setAccessibleDescription(qs(row.description));
        if (auto* updown = qobject_cast<window::UpDown*>(widget)) {
            updown->upButton()->setAccessibleName(qs(row.up));
            updown->downButton()->setAccessibleName(qs(row.down));
        }
        // A page is read through its tab, whose caption carries trailing blanks.
        if (const int tab = Feuillet->indexOf(widget); tab >= 0) {
            Feuillet->tabBar()->setAccessibleTabName(tab, qs(row.name));
        }
    }
}

void TForm1::buildKeyboardEntry() {
    // With the Ctrl key, so that plain arrows keep their meaning everywhere
    // (pages on the tabs, focus between buttons, items in a list). Inside a
    // list's text Ctrl+Left and Ctrl+Right keep moving by words: the edit
    // field claims them first.
    struct Binding {
        QKeyCombination keys;
        void (TForm1::*action)(int);
        int argument;
    };
    const Binding bindings[] = {
        {Qt::CTRL | Qt::Key_Left, &TForm1::moveDigitCursor, -1},
        {Qt::CTRL | Qt::Key_Right, &TForm1::moveDigitCursor, +1},
        {Qt::CTRL | Qt::Key_Up, &TForm1::stepDigitAtCursor, +1},
        {Qt::CTRL | Qt::Key_Down, &TForm1::stepDigitAtCursor, -1},
    };
    static_assert(std::size(bindings) == std::tuple_size_v<decltype(digitKeys_)>);
    for (std::size_t i = 0; i < std::size(bindings); ++i) {
        const Binding b = bindings[i];
        auto* shortcut = new QShortcut(QKeySequence(b.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, b] { (this->*b.action)(b.argument); });
        digitKeys_[i] = shortcut;
    }
    // The digits are on page 1; elsewhere the keys keep whatever meaning they had.
    connect(Feuillet, &QTabWidget::currentChanged, this, [this](int page) {
        for (QShortcut* shortcut : digitKeys_) shortcut->setEnabled(page == 0);
    });
}

void TForm1::moveDigitCursor(int delta) {
    digitCursor_ = std::clamp(digitCursor_ + delta, 0, static_cast<int>(digitLabels_.size()) - 1);
    showDigitCursor();
}

void TForm1::stepDigitAtCursor(int direction) {
    showDigitCursor();
    // The same road as a press on the digit's arrow: its click handler, then P1CAL.
    digitUpDowns_[digitCursor_]->press(direction);
}

void TForm1::showDigitCursor() {
    // The digit under the cursor is drawn as selected text, as a section of a
    // date or time field is; the others keep their designed look.
    const QPalette& colours = palette();
    for (std::size_t i = 0; i < digitLabels_.size(); ++i) {
        QLabel* label = digitLabels_[i];
        const bool here = static_cast<int>(i) == digitCursor_;
        QPalette p = label->palette();
        if (here) p.setColor(QPalette::Window, colours.color(QPalette::Highlight));
        p.setColor(QPalette::WindowText,
                   here ? colours.color(QPalette::HighlightedText) : qc(ui::look::kInkBlack));
        label->setPalette(p);
        label->setAutoFillBackground(here);
    }
    if (scroller_) {
        scroller_->reveal(digitUpDowns_[digitCursor_]);
        scroller_->reveal(digitLabels_[digitCursor_]);
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!Feuillet) return;  // still being built, at its designed size
    if (!scroller_ && (width() < ui::kClientWidth || height() < ui::kClientHeight)) {
        scroller_ = new window::Scroller(this, Feuillet, Feuillet->pos(),
                                         QSize(ui::kClientWidth, ui::kClientHeight));
    }
    if (scroller_) scroller_->fit();
}

void TForm1::wheelEvent(QWheelEvent* event) {
    if (scroller_ && scroller_->wheel(event)) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    // Nothing paints before the window shows.
    backingStorePrefault_.join();
    QWidget::showEvent(event);
    if (placed_ || event->spontaneous()) return;
    placed_ = true;
    if (!firstFrameDrawn_ && windowHandle()) windowHandle()->installEventFilter(this);
    if (const QScreen* s = screen()) {
        // Centred on the screen's free area; along a side where the window is
        // larger than that area, from the area's start, so that the title bar
        // and the top left corner stay on screen.
        const QRect area = s->availableGeometry();
        // Larger than that area, the window takes the area and scrolls.
        const QSize decoration = frameGeometry().size() - size();
        const QSize fitted = size().boundedTo(area.size() - decoration);
        if (fitted != size()) resize(fitted);
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        if (frame.width() > area.width()) frame.moveLeft(area.left());
        if (frame.height() > area.height()) frame.moveTop(area.top());
        move(frame.topLeft());
    }
}

void TForm1::FormCreate() {
    P1SORTIE = 0.0f;
    P1C1 = calc_core::find_capacitor(" 1nF").value_or(1e-9f);
    const auto base = std::find_if(ui::kOutputButtons.begin(), ui::kOutputButtons.end(),
                                   [](const ui::OutputButtonRow& r) { return r.output == 0; });
    markOutputs(static_cast<int>(base - ui::kOutputButtons.begin()));
    P2R1 = calc_core::find_resistor(" 13k").value_or(13000.0f);
    P2C1 = calc_core::find_capacitor(" 1nF").value_or(1e-9f);
}

void TForm1::digitChanged(int digit) {
    digitLabels_[digit]->setText(QString::number(digitUpDowns_[digit]->position()));
    P1CAL();
}

void TForm1::P1FF1Click() {
    digitChanged(0);
}
void TForm1::P1FF2Click() {
    digitChanged(1);
}
void TForm1::P1FF3Click() {
    digitChanged(2);
}
void TForm1::P1FF4Click() {
    digitChanged(3);
}
void TForm1::P1FF5Click() {
    digitChanged(4);
}
void TForm1::P1FF6Click() {
    digitChanged(5);
}
void TForm1::P1FF7Click() {
    digitChanged(6);
}
void TForm1::P1FFAClick() {
    digitChanged(7);
}
void TForm1::P1FFBClick() {
    digitChanged(8);
}

void TForm1::outputChosen(int button) {
    P1SORTIE = static_cast<float>(ui::kOutputButtons[button].output);
    markOutputs(button);
    P1CAL();
}

void TForm1::markOutputs(int chosen) {
    for (int i = 0; i < static_cast<int>(outputButtons_.size()); ++i) {
        window::OutputButton* b = outputButtons_[i];
        const bool isChosen = i == chosen;
        b->setIcon(isChosen ? chosenIcon_ : notChosenIcon_);
        b->setChosen(isChosen);
        b->setText(QString());
        const QString said = qs(isChosen ? ui::kChosenOutput : ui::kNotChosenOutput);
        if (b->accessibleDescription() != said) b->setAccessibleDescription(said);
    }
}

void TForm1::P1Q04Click() {
    outputChosen(0);
}
void TForm1::P1Q05Click() {
    outputChosen(1);
}
void TForm1::P1Q06Click() {
    outputChosen(2);
}
void TForm1::P1Q07Click() {
    outputChosen(3);
}
void TForm1::P1Q08Click() {
    outputChosen(4);
}
void TForm1::P1Q09Click() {
    outputChosen(5);
}
void TForm1::P1Q10Click() {
    outputChosen(6);
}
void TForm1::P1Q12Click() {
    outputChosen(7);
}
void TForm1::P1Q13Click() {
    outputChosen(8);
}
void TForm1::P1Q14Click() {
    outputChosen(9);
}
void TForm1::P1QFBClick() {
    outputChosen(10);
}

void TForm1::P1CHC1Change() {
    P1C1TXT = selectedItemText(P1CHC1);
    if (const auto value = calc_core::find_capacitor(P1C1TXT.toStdString())) P1C1 = *value;
    P1CAL();
}

void TForm1::P2CHR1Change() {
    P2R1TXT = selectedItemText(P2CHR1);
    if (const auto value = calc_core::find_resistor(P2R1TXT.toStdString())) P2R1 = *value;
    P2CAL();
}

void TForm1::P2CHC1Change() {
    P2C1TXT = selectedItemText(P2CHC1);
    if (const auto value = calc_core::find_capacitor(P2C1TXT.toStdString())) P2C1 = *value;
    P2CAL();
}

std::array<int, 9> TForm1::entryDigits() const {
    std::array<int, 9> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = digitUpDowns_[i]->position();
    return digits;
}

void TForm1::P1CAL() {
    const window::Announcement told(this, ui::kPage1Announced);
    p1Separator_ = decimalSeparator();
    const calc_core::Page1Texts texts =
        calc_core::resistor_calculation(entryDigits(), P1SORTIE, P1C1, p1Separator_);
    P1QFBT->setText(qs(texts.base));
    for (std::size_t i = 0; i < p1OutputFields_.size(); ++i) {
        p1OutputFields_[i]->setText(qs(texts.outputs[i]));
    }
    P1RESR1->setText(qs(texts.r1));
    P1RESR2->setText(qs(texts.r2));
    if (partsDialog_) partsDialog_->inputsChanged();
}

void TForm1::P2CAL() {
    const window::Announcement told(this, ui::kPage2Announced);
    p2Separator_ = decimalSeparator();
    const calc_core::Page2Texts texts = calc_core::frequency_calculation(P2R1, P2C1, p2Separator_);
    P2RESR2->setText(qs(texts.r2));
    P2RESF->setText(qs(texts.base));
    for (std::size_t i = 0; i < p2OutputFields_.size(); ++i) {
        p2OutputFields_[i]->setText(qs(texts.outputs[i]));
    }
    if (partsDialog_) partsDialog_->inputsChanged();
}

// ---------------------------------------------------------------------------
// Tooltips and copies. Both are computed from the page's inputs when they are
// asked for, not at every recompute: a recompute then costs no more than the
// texts it shows.

QString TForm1::page1Period(int output) const {
    const calc_core::Page1Periods periods =
        calc_core::page1_periods(entryDigits(), P1SORTIE, P1C1, p1Separator_);
    return qs(output < 0 ? periods.base : periods.outputs[static_cast<std::size_t>(output)]);
}

QString TForm1::page2Period(int output) const {
    const calc_core::Page2Periods periods = calc_core::page2_periods(P2R1, P2C1, p2Separator_);
    return qs(output < 0 ? periods.base : periods.outputs[static_cast<std::size_t>(output)]);
}

QString TForm1::r1Suggestions() const {
    const calc_core::Suggestions s =
        calc_core::suggestions(entryDigits(), P1SORTIE, P1C1, p1Separator_);
    if (s.lines.empty()) return qs(s.reason);
    return joinedLines(s.lines).chopped(1);
}

void TForm1::addCopyAction(QWidget* page, int pageIndex) {
    auto* copy = new QAction(qs(ui::kCopyResults.text), page);
    copy->setShortcut(QKeySequence(qs(ui::kCopyResults.keys), QKeySequence::PortableText));
    // Anywhere in the window; only the shown page's action is live, as the
    // hidden page's widgets take no shortcut.
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this, pageIndex] { copyResults(pageIndex); });
    page->addAction(copy);
    // A right click anywhere on the page that no control claims for itself
    // (the lists' text keeps its own edit menu).
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::copyResults(int pageIndex) const {
    std::vector<std::string> lines;
    std::vector<std::string> results;
    if (pageIndex == 0) {
        const std::array<int, 9> digits = entryDigits();
        lines = calc_core::input_lines(digits, P1SORTIE, P1C1);
        results = calc_core::result_lines(
            calc_core::resistor_calculation(digits, P1SORTIE, P1C1, p1Separator_));
    } else {
        lines = calc_core::input_lines(P2R1, P2C1);
        results =
            calc_core::result_lines(calc_core::frequency_calculation(P2R1, P2C1, p2Separator_));
    }
    lines.insert(lines.end(), results.begin(), results.end());
    QGuiApplication::clipboard()->setText(joinedLines(lines));
}

void TForm1::addPartsAction(QWidget* page) {
    auto* parts = new QAction(qs(ui::kRealParts.text), page);
    parts->setShortcut(QKeySequence(qs(ui::kRealParts.keys), QKeySequence::PortableText));
    parts->setShortcutContext(Qt::WindowShortcut);
    parts->setShortcutVisibleInContextMenu(true);
    connect(parts, &QAction::triggered, this, &TForm1::openPartsDialog);
    page->addAction(parts);
}

void TForm1::openPartsDialog() {
    if (!partsDialog_) {
        partsDialog_ = std::make_unique<window::PartsDialog>([this] { return pageInputs(); }, this);
        connect(Feuillet, &QTabWidget::currentChanged, partsDialog_.get(),
                &window::PartsDialog::inputsChanged);
    }
    partsDialog_->show();
    partsDialog_->raise();
    partsDialog_->activateWindow();
}

window::PageInputs TForm1::pageInputs() const {
    window::PageInputs in;
    in.page = Feuillet->currentIndex();
    in.digits = entryDigits();
    in.output = P1SORTIE;
    in.c1 = P1C1;
    in.r1 = P2R1;
    in.page2C1 = P2C1;
    in.separator = in.page == 0 ? p1Separator_ : p2Separator_;
    return in;
}
