// The window's own kinds of control against the Qt controls they stand in
// for: a result field, a label and a pair of arrows must leave in the window's
// backing store (what goes to the screen) exactly the pixels that a QLabel, a
// QLabel and two QToolButtons leave there, text after text and state after
// state, at the screen scale the test runs with.
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <calc_core/calc_core.hpp>

#include <array>
#include <memory>

#include "plain_label.h"
#include "result_field.h"
#include "updown.h"
#include "widgets.h"

#include "../support/field_look.h"
#include "../support/on_screen.h"
#include "../support/splitmix.hpp"

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont uiFont(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Where the texts of the pages come from: the core, for inputs a user may
// give, with either decimal separator.
QStringList page1Texts(const std::array<int, 9>& digits, float output, float c1,
                       const char* separator) {
    const calc_core::Page1Texts t = calc_core::resistor_calculation(digits, output, c1, separator);
    QStringList texts{qs(t.base), qs(t.r1), qs(t.r2)};
    for (const std::string& o : t.outputs) texts << qs(o);
    return texts;
}

QStringList page2Texts(float r1, float c1, const char* separator) {
    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, separator);
    QStringList texts{qs(t.base), qs(t.r2)};
    for (const std::string& o : t.outputs) texts << qs(o);
    return texts;
}

// The texts each field of page 1 shows, one recompute after another, as the
// thousands digit is stepped and other digits, outputs and capacitors change.
QStringList recomputes(const char* separator, std::uint64_t seed) {
    test_support::SplitMix64 random(seed);
    const auto capacitors = calc_core::page1_capacitor_items();
    QStringList texts;
    std::array<int, 9> digits{0, 0, 3, 2, 7, 6, 8, 0, 0};
    for (int step = 0; step < 40; ++step) {
        const auto digit = random.below(9);
        digits[digit] = static_cast<int>(random.below(10));
        const int outputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
        const float output = static_cast<float>(outputs[random.below(11)]);
        const std::string_view item =
            capacitors[random.below(static_cast<std::uint32_t>(capacitors.size()))];
        const float c1 = calc_core::find_capacitor(item).value_or(1e-9f);
        texts << page1Texts(digits, output, c1, separator);
    }
    return texts;
}

QStringList page2Recomputes(const char* separator) {
    QStringList texts;
    const auto resistors = calc_core::page2_resistor_items();
    const auto capacitors = calc_core::page2_capacitor_items();
    for (std::size_t i = 0; i < resistors.size(); i += 3) {
        const float r1 = calc_core::find_resistor(resistors[i]).value_or(13000.0f);
        const std::string_view c = capacitors[i % capacitors.size()];
        texts << page2Texts(r1, calc_core::find_capacitor(c).value_or(1e-9f), separator);
    }
    return texts;
}

// Random strings of what the fields show (digits, both separators, blanks,
// the words of the units and messages), so that most pairs of neighbours
// come up, each text a change from the one before.
QStringList shuffledTexts(std::uint64_t seed, int count) {
    test_support::SplitMix64 random(seed);
    const QString alphabet = QStringLiteral("0123456789,. HertzOhmsàERUValeurtopévFqncdb!?");
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        const int length = 1 + static_cast<int>(random.below(22));
        QString text;
        for (int k = 0; k < length; ++k) {
            text += alphabet[static_cast<qsizetype>(
                random.below(static_cast<std::uint32_t>(alphabet.size())))];
        }
        texts << text;
    }
    return texts;
}

// A result field and a label styled alike, each in a window of its own at
// the same place: at a fractional screen scale (1.25) where a control lies
// within a device pixel changes how its text is drawn, so the two are
// compared where that is the same.
struct FieldAndLabel {
    QWidget window;
    QWidget labelWindow;
    window::ResultField* field = new window::ResultField(&window);
    QLabel* label = new QLabel(&labelWindow);

    explicit FieldAndLabel(QSize size) {
        for (QWidget* w : {&window, &labelWindow}) {
            w->resize(size.width() + 20, size.height() + 20);
        }
        for (QLabel* l : {static_cast<QLabel*>(field), label}) {
            lookLikeAResultField(l);
            l->setGeometry(10, 10, size.width(), size.height());
        }
    }
};

// Two plain tool buttons set up as an up-down's arrows, on the same ground.
struct PlainArrows {
    QWidget* ground;
    QToolButton* up;
    QToolButton* down;

    PlainArrows(QWidget* parent, QRect at) : ground(new QWidget(parent)) {
        ground->setGeometry(at);
        ground->setAutoFillBackground(true);
        up = new QToolButton(ground);
        down = new QToolButton(ground);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up, down}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRepeat(true);
        }
        const int upHeight = at.height() / 2;
        up->setGeometry(0, 0, at.width(), upHeight);
        down->setGeometry(0, upHeight, at.width(), at.height() - upHeight);
    }
};

}  // namespace

class DrawingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void fieldsDrawWhatALabelDraws_data();
    void fieldsDrawWhatALabelDraws();
    void labelsDrawWhatALabelDraws_data();
    void labelsDrawWhatALabelDraws();
    void arrowsDrawWhatToolButtonsDraw_data();
    void arrowsDrawWhatToolButtonsDraw();
};

void DrawingTest::initTestCase() {
    // Every comparison reads the window's backing store: it must be an
    // image, at the screen scale the CTest entry asks for.
    QWidget probe;
    probe.resize(60, 20);
    QVERIFY(shown(probe));
    QPaintDevice* store = probe.backingStore()->paintDevice();
    QVERIFY(store && store->devType() == QInternal::Image);
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    const qreal scale = asked.isEmpty() ? 1.0 : asked.toDouble();
    QCOMPARE(static_cast<QImage*>(store)->devicePixelRatio(), scale);
}

void DrawingTest::fieldsDrawWhatALabelDraws_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QSize>("size");
    const QSize outputField(305, 24), resultField(261, 20), page2Field(333, 24);
    QTest::newRow("page 1 recomputes, comma") << recomputes(",", 1) << outputField;
    QTest::newRow("page 1 recomputes, point") << recomputes(".", 2) << outputField;
    QTest::newRow("page 1 recomputes in a low field, comma") << recomputes(",", 3) << resultField;
    QTest::newRow("page 1 recomputes in a low field, point") << recomputes(".", 4) << resultField;
    QTest::newRow("page 2 recomputes, comma") << page2Recomputes(",") << page2Field;
    QTest::newRow("page 2 recomputes, point") << page2Recomputes(".") << page2Field;
    QTest::newRow("the thousands digit stepped")
        << QStringList{QStringLiteral("2048,0000 Hertz"), QStringLiteral("2110,5000 Hertz"),
                       QStringLiteral("2048,0000 Hertz"), QStringLiteral("2110,5000 Hertz"),
                       QStringLiteral("2048.0000 Hertz"), QStringLiteral("2110.5000 Hertz")}
        << outputField;
    QTest::newRow("kerned neighbours come and go")
        << QStringList{QStringLiteral("1111,1111 Hertz"), QStringLiteral("1711,7117 Hertz"),
                       QStringLiteral("7777.7777 Hertz"), QStringLiteral("1111.1111 Hertz"),
                       QStringLiteral("11  à  111 Ohms"), QStringLiteral("17  à  71 Ohms")}
        << outputField;
    QTest::newRow("messages and back")
        << QStringList{QStringLiteral("13269 Ohms"),
                       QStringLiteral("ERREUR!   Valeur trop élevée."),
                       QStringLiteral("Fréquence de base trop élevée!"),
                       QStringLiteral("? ..."),
                       QString(),
                       QStringLiteral("32768,0000 Hertz"),
                       QString(40, u'W'),
                       QStringLiteral("1 Hertz")}
        << resultField;
    QTest::newRow("random strings") << shuffledTexts(5, 150) << outputField;
    QTest::newRow("random strings in a low field") << shuffledTexts(6, 150) << resultField;
}

void DrawingTest::fieldsDrawWhatALabelDraws() {
    QFETCH(QStringList, texts);
    QFETCH(QSize, size);
    FieldAndLabel pair(size);
    pair.field->setText(QStringLiteral("0"));
    pair.label->setText(QStringLiteral("0"));
    QVERIFY(shown(pair.window));
    QVERIFY(shown(pair.labelWindow));
    QString before = pair.field->text();
    for (const QString& text : texts) {
        if (text == before) continue;
        pair.field->setText(text);
        pair.label->setText(text);
        QCoreApplication::processEvents();
        const QImage field = onScreen(*pair.field);
        QVERIFY(!field.isNull());
        QVERIFY2(field == onScreen(*pair.label),
                 qPrintable(QStringLiteral("\"%1\" after \"%2\"").arg(text, before)));
        before = text;
    }
}

void DrawingTest::labelsDrawWhatALabelDraws_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("onPanel");
    QTest::addColumn<bool>("highlighted");  // the keyboard cursor's look
    QStringList digits;
    for (int round = 0; round < 3; ++round) {
        for (int d = 9; d >= 0; --d) digits << QString::number((d * 7 + round) % 10);
    }
    QTest::newRow("a digit on a panel") << digits << 16 << true << false;
    QTest::newRow("a digit under the cursor") << digits << 16 << true << true;
    QTest::newRow("a digit on the page") << digits << 16 << false << false;
    QTest::newRow("captions on a panel")
        << QStringList{QStringLiteral("Fréquence ->"), QStringLiteral("R1 ="),
                       QStringLiteral("Condensateur C1 -->"), QStringLiteral("R2 =")}
        << 16 << true << false;
    QTest::newRow("the decimal comma")
        << QStringList{QStringLiteral(","), QStringLiteral(".")} << 19 << true << false;
    QTest::newRow("small captions")
        << QStringList{QStringLiteral("Hertz"), QStringLiteral("RESULTATS D'APRES LES CALCULS"),
                       QStringLiteral("QUENTARO"), QStringLiteral("Version 1.0")}
        << 13 << false << false;
}

void DrawingTest::labelsDrawWhatALabelDraws() {
    QFETCH(QStringList, texts);
    QFETCH(int, pixels);
    QFETCH(bool, onPanel);
    QFETCH(bool, highlighted);
    QWidget window;
    window.resize(420, 140);
    setColour(&window, QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    window.setAutoFillBackground(true);
    QLabel* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        QWidget* parent = &window;
        if (onPanel) {
            auto* panel = new window::Panel(&window);
            setColour(panel, QPalette::Window, QColor(0xBF, 0xCD, 0xDB));
            panel->setGeometry(10, 10 + 60 * i, 380, 50);
            parent = panel;
        }
        labels[i] = i == 0 ? new window::PlainLabel(parent) : new QLabel(parent);
        QLabel* l = labels[i];
        l->setFont(uiFont(pixels));
        l->setTextFormat(Qt::PlainText);
        setColour(l, QPalette::WindowText, Qt::black);
        l->move(onPanel ? QPoint(20, 12) : QPoint(20, 12 + 60 * i));
    }
    QVERIFY(shown(window));
    for (const QString& text : texts) {
        for (QLabel* l : labels) {
            l->setText(text);
            l->adjustSize();
            if (highlighted) {
                QPalette p = l->palette();
                p.setColor(QPalette::Window, window.palette().color(QPalette::Highlight));
                p.setColor(QPalette::WindowText, window.palette().color(QPalette::HighlightedText));
                l->setPalette(p);
                l->setAutoFillBackground(true);
            }
        }
        QCoreApplication::processEvents();
        // Sized to its text as a QLabel is.
        QCOMPARE(labels[0]->size(), labels[1]->size());
        const QImage own = onScreen(*labels[0]);
        QVERIFY(!own.isNull());
        QVERIFY2(own == onScreen(*labels[1]), qPrintable(text));
        // The ground beyond the label is the panel's or the page's, untouched.
        if (onPanel) {
            QVERIFY(onScreen(*labels[0]->parentWidget()) == onScreen(*labels[1]->parentWidget()));
        }
    }
}

void DrawingTest::arrowsDrawWhatToolButtonsDraw_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("state");
    for (const bool up : {true, false}) {
        for (const char* state : {"at rest", "under the pointer", "held down", "let go"}) {
            QTest::addRow("%s arrow %s", up ? "up" : "down", state) << up << QString(state);
        }
    }
}

void DrawingTest::arrowsDrawWhatToolButtonsDraw() {
    QFETCH(bool, up);
    QFETCH(QString, state);
    // The same window twice, the same moves of the pointer in each: once with
    // the window's arrows, once with plain tool buttons in their place.
    QImage seen[2];
    for (int i = 0; i < 2; ++i) {
        QWidget window;
        window.resize(120, 60);
        setColour(&window, QPalette::Window, QColor(0xBF, 0xCD, 0xDB));
        window.setAutoFillBackground(true);
        const QRect at(10, 10, 16, 29);
        QWidget* arrows = nullptr;
        QWidget* target = nullptr;
        if (i == 0) {
            auto* mine = new window::UpDown(&window);
            mine->setGeometry(at);
            arrows = mine;
            target = up ? static_cast<QWidget*>(mine->upButton()) : mine->downButton();
        } else {
            PlainArrows theirs(&window, at);
            arrows = theirs.ground;
            target = up ? theirs.up : theirs.down;
        }
        QVERIFY(shown(window));
        QTest::mouseMove(&window, QPoint(100, 50));
        const QPoint centre = target->rect().center();
        if (state != QLatin1String("at rest")) QTest::mouseMove(target, centre);
        if (state == QLatin1String("held down") || state == QLatin1String("let go")) {
            QTest::mousePress(target, Qt::LeftButton, {}, centre);
        }
        if (state == QLatin1String("let go")) {
            QTest::mouseRelease(target, Qt::LeftButton, {}, centre);
        }
        QCoreApplication::processEvents();
        seen[i] = onScreen(*arrows);
        if (state == QLatin1String("held down")) {
            QTest::mouseRelease(target, Qt::LeftButton, {}, centre);
        }
        QTest::mouseMove(&window, QPoint(100, 50));
    }
    QVERIFY(!seen[0].isNull());
    QVERIFY(seen[0] == seen[1]);
}

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
