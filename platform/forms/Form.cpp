/*
 * Implements the top-level form: a QWidget that tracks whether it is loaded, raises Load,
 * QueryUnload and Unload through its events, and follows a shared font object through a listener.
 * Show and ShowModal both load first. ShowModal runs a nested event loop that hideEvent or the
 * destructor quits. Unload and the close box both go through confirmUnload, which is the only
 * place loaded_ is cleared.
 */
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Screen.h"
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace forms {

// An owner makes the widget a Qt dialog parented to it; without one it is a plain top-level
// window. Giving a fresh font here means font_ is never null afterwards, which the destructor
// relies on.
Form::Form(QWidget* owner) : QWidget(owner, owner ? Qt::Dialog : Qt::Window)
{
    setFont(automation::Font::create());
}

Form::~Form()
{
    // Destroyed while ShowModal is still in its loop: quitting lets that loop return, and
    // ShowModal then finds its guard pointer cleared and touches nothing.
    if (modalLoop_)
        modalLoop_->quit();
    // The listener captures this, so it must be removed before the form goes away.
    font_->removeListener(fontListener_);
}

QString Form::Caption() const { return windowTitle(); }
void Form::setCaption(const QString& caption) { setWindowTitle(caption); }

// The widget's width in pixels, which leaves out the window frame, converted to twips.
double Form::ScaleWidth() const { return runtime::twipsFromPixelsX(width()); }
double Form::ScaleHeight() const { return runtime::twipsFromPixelsY(height()); }

void Form::setSizeTwips(double width, double height)
{
    // Negative twips clamp to a zero size.
    resize(std::max(0, runtime::pixelsFromTwipsX(width)), std::max(0, runtime::pixelsFromTwipsY(height)));
}

void Form::centerOnScreen()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out what the desktop reserves; a 400 by 300 form is moved so
        // its top-left lies 200 left and 150 above that area's centre.
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void Form::centerOnOwner()
{
    QWidget* owner = parentWidget();
    if (!owner) {
        centerOnScreen();
        return;
    }
    // Centred on the owner's whole frame, title bar included.
    const QRect frame = owner->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

void Form::setFont(const automation::ComPtr<automation::Font>& font)
{
    if (!font)
        runtime::raiseError(runtime::errObjectNotSet);
    // Detach from the old font first, or its later changes would still reset this form's font.
    if (font_)
        font_->removeListener(fontListener_);
    font_ = font;
    // Each later change to the font object is copied into the widget, and Qt passes it on to child
    // widgets that set no font of their own.
    fontListener_ = font_->addListener([this] { QWidget::setFont(font_->toQFont()); });
    QWidget::setFont(font_->toQFont());
}

void Form::Load()
{
    if (loaded_)
        return;
    // Set before raising Load so a Load handler that calls Load or Show again does not raise it
    // twice; a handler may also Unload, which clears it.
    loaded_ = true;
    if (events.Load)
        events.Load();
}

void Form::Show()
{
    Load();
    if (loaded_) // the load handler may have unloaded the form
        show();
}

void Form::ShowModal()
{
    Load();
    if (!loaded_)
        return;
    // A second ShowModal, from a handler while the loop runs, is refused.
    if (modalLoop_)
        runtime::raiseError(runtime::errInvalidProcedureCall,
                               QStringLiteral("Invalid procedure call or argument: the form is already shown modally"));
    setWindowModality(Qt::ApplicationModal);
    show();
    // The loop runs only if the form really became visible; otherwise no hide would ever end it.
    if (isVisible()) {
        QPointer<Form> self(this); // a handler may destroy the form while it is shown
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec();
        if (!self)
            return;
        // Cleared after the loop so a later hide does not quit a loop object that has left scope.
        modalLoop_ = nullptr;
    }
    setWindowModality(Qt::NonModal);
}

void Form::Hide() { hide(); }

bool Form::Unload()
{
    // A form that is not loaded counts as unloaded.
    if (!loaded_)
        return true;
    if (!confirmUnload(ufFormCode))
        return false;
    // close() runs closeEvent at once; closing_ tells it the unload was already confirmed, so the
    // events are not raised a second time.
    closing_ = true;
    close();
    closing_ = false;
    return true;
}

bool Form::confirmUnload(int16_t mode)
{
    // Both handlers share one cancel value starting at 0; any nonzero value stops the unload and
    // leaves the form loaded.
    int16_t cancel = 0;
    if (events.QueryUnload)
        events.QueryUnload(cancel, mode);
    if (cancel)
        return false;
    if (events.Unload)
        events.Unload(cancel);
    if (cancel)
        return false;
    loaded_ = false;
    return true;
}

// A form that is not loaded closes without asking.
void Form::closeEvent(QCloseEvent* event)
{
    // Unload asked already; the close box asks here.
    if (closing_ || !loaded_ || confirmUnload(ufFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only hides made by the program, such as Hide, close or Unload, end ShowModal; spontaneous
    // hides from the window system, like minimizing, keep it waiting.
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    // Only a bare Enter or Esc triggers buttons; with any modifier the key goes on to QWidget.
    if ((enter || escape) && event->modifiers() == Qt::NoModifier) {
        const char* role = enter ? "hgDefault" : "hgCancel";
        // The first button in findChildren order whose role property is true, that is visible
        // within the form and enabled, gets the click and the key is consumed.
        for (QPushButton* b : findChildren<QPushButton*>()) {
            if (b->property(role).toBool() && b->isVisibleTo(this) && b->isEnabled()) {
                b->click();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace forms
