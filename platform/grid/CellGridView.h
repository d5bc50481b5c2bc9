#pragma once
// The widget a cell grid draws on: a scroll area whose input and paint events go to the grid.
#include "platform/forms/KeyCodes.h"
#include <QAbstractScrollArea>
#include <functional>

namespace grid {

struct CellGridImpl;

class CellGridView : public QAbstractScrollArea {
public:
    explicit CellGridView(QWidget* parent);
    ~CellGridView() override;

    void attach(CellGridImpl* grid) { grid_ = grid; }
    void detach() { grid_ = nullptr; }

    // Runs one step of the user's input (an event, a scroll bar's signal): a failure raised by
    // an event handler must not unwind through Qt.
    void guarded(const std::function<void()>& step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CellGridImpl* grid_ = nullptr;
    keys::KeyUps keyUps_;
};

} // namespace grid
