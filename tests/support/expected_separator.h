// Each CTest entry of a window test names, in EXPECTED_SEPARATOR, the decimal
// separator its locale must give. The tests compare the window's texts with
// the core's for the system's separator, which agree whatever it is: so they
// first check that they run with the one meant.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

// Empty when the system's separator is the expected one; else why not.
inline QString separatorMismatch() {
    const QString expected = QString::fromUtf8(qgetenv("EXPECTED_SEPARATOR"));
    if (expected.isEmpty()) return QStringLiteral("EXPECTED_SEPARATOR is not set");
    const QString system = QLocale::system().decimalPoint();
    if (system == expected) return {};
    return QStringLiteral(
               "the system's decimal separator is \"%1\", not \"%2\" (is the locale "
               "installed?)")
        .arg(system, expected);
}
