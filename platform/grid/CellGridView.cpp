/*
 * Forwards a Qt scroll area's paint, resize, mouse, key and focus events to an attached
 * CellGridImpl, turning Qt buttons, modifiers and keys into the grid's integer codes. Input and
 * focus handlers run through guarded, which drops the step while no grid is attached and logs any
 * exception the grid throws, so none unwinds into Qt. Paint and resize check the grid pointer
 * themselves and run unguarded. Each key press is recorded in keyUps_ before the grid sees it, and
 * a release takes its key code from keyUps_ rather than from the release event.
 */
#include "platform/grid/CellGridView.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/grid/CellGridImpl.h"
#include "platform/forms/KeyCodes.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtGlobal>
#include <exception>

namespace grid {

namespace {

// The single button of a press or release: left 1, right 2, middle 4; any other button gives 0.
int16_t buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Held buttons as the same bits combined, e.g. left and middle held give 1 | 4 = 5.
int16_t buttonsMask(Qt::MouseButtons buttons)
{
    int16_t mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

} // namespace

CellGridView::CellGridView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Strong focus lets both clicks and Tab give the view key events.
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking delivers moves with no button held, so the grid sees hovering as well as
    // drags.
    viewport()->setMouseTracking(true);
    // Qt skips erasing the viewport, so whatever grid_->paint leaves undrawn in the rect shows
    // stale pixels.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CellGridView::~CellGridView() = default;

void CellGridView::guarded(const std::function<void()>& step)
{
    // Before attach or after detach the step is dropped silently.
    if (!grid_)
        return;
    try {
        step();
    } catch (const runtime::RuntimeError& error) {
        qWarning("grid: an event handler failed: %s", error.what());
    } catch (const std::exception& error) {
        qWarning("grid: an event handler failed: %s", error.what());
    } catch (...) {
        qWarning("grid: an event handler failed");
    }
}

void CellGridView::paintEvent(QPaintEvent* event)
{
    if (!grid_)
        return;
    QPainter painter(viewport());
    // Only the damaged rect is passed, so the grid can limit drawing to it.
    grid_->paint(painter, event->rect());
}

void CellGridView::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the viewport already has its new size when the grid recomputes
    // its geometry.
    QAbstractScrollArea::resizeEvent(event);
    if (grid_)
        grid_->geometryChanged();
}

void CellGridView::mousePressEvent(QMouseEvent* event)
{
    // Viewport coordinates, truncated to whole pixels, taken before the step runs.
    const QPoint pos = event->position().toPoint();
    guarded([&] {
        grid_->mousePress(buttonCode(event->button()), keys::shiftMaskFromQt(event->modifiers()), pos.x(), pos.y());
    });
}

void CellGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    guarded([&] {
        // The last argument tells separately whether the left button is held.
        grid_->mouseMove(buttonsMask(event->buttons()), keys::shiftMaskFromQt(event->modifiers()), pos.x(), pos.y(),
                         event->buttons() & Qt::LeftButton);
    });
}

void CellGridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    guarded([&] {
        grid_->mouseRelease(buttonCode(event->button()), keys::shiftMaskFromQt(event->modifiers()), pos.x(), pos.y());
    });
}

void CellGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only left-button double-clicks reach the grid.
    if (event->button() != Qt::LeftButton)
        return;
    guarded([&] { grid_->mouseDoubleClick(); });
}

void CellGridView::keyPressEvent(QKeyEvent* event)
{
    const int16_t character = keys::characterCodeFromQt(*event);
    // Recorded before the grid runs, so the press is kept even if the handler throws.
    keyUps_.pressed(*event, character);
    guarded([&] { grid_->keyPress(keys::virtualKeyFromQt(*event), keys::shiftMaskFromQt(*event), character); });
    // Accepted even with no grid attached, so the key never propagates to the parent.
    event->accept();
}

void CellGridView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are skipped: one keyRelease per physical release, while repeated
    // presses each still reach keyPress.
    if (event->isAutoRepeat())
        return;
    const int16_t keyCode = keyUps_.released(*event);
    guarded([&] { grid_->keyRelease(keyCode, keys::shiftMaskFromQt(*event)); });
    event->accept();
}

void CellGridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    guarded([&] {
        // Repaint comes before raising the event, so the focus change is drawn even if a GotFocus
        // handler throws.
        grid_->repaint();
        grid_->raise(grid_->q->events.GotFocus);
    });
}

void CellGridView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    guarded([&] {
        grid_->repaint();
        grid_->raise(grid_->q->events.LostFocus);
    });
}

// The scroll bars move the view through their valueChanged connection; nothing to shift here.
void CellGridView::scrollContentsBy(int, int) {}

} // namespace grid
