// The page tabs' bar.
#pragma once

#include <QTabBar>

#include <memory>
#include <vector>

#include "text_engine.h"

namespace window {

// Tabs drawn as push buttons, the chosen page's button pressed in. Captions
// keep their trailing blanks, which widen the buttons.
class ButtonTabBar : public QTabBar {
    Q_OBJECT

  public:
    explicit ButtonTabBar(QWidget* parent = nullptr);

    ~ButtonTabBar() override;

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The tab bar asks for each tab's size many times while it lays out;
    // measuring a long caption each time would dominate. Kept by caption.
    mutable QList<std::pair<QString, QSize>> sizes_;
    std::vector<std::unique_ptr<FieldLine>> captions_;  // as painted, by tab
};

}  // namespace window
