// The look the window gives its result fields, for tests that set a field
// beside a plain QLabel and compare what the two leave on screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

inline void lookLikeAResultField(QLabel* l) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setIndent(1);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xC8, 0xC8, 0xC8));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
}
