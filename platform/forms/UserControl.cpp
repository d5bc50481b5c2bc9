/*
 * Implements the base of a user-authored control: a Surface widget, its font, text measuring,
 * focus tracking and lifecycle events. A host reaches it through the Tearoff, which forwards
 * counting and other interfaces to the outer COM object. Tearoff calls arrive as initialize, site,
 * property loads and saves, extent changes and terminate, and these raise the UserControl_ hooks.
 * Resize and Terminate are suppressed outside the initialized, not-terminated window. Text widths
 * come from a cached TextMeasure per font, dropped whenever that font reports a change. An
 * application-wide focus watch drives UserControl_ExitFocus.
 */
#include "platform/forms/UserControl.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/forms/FocusVeto.h"
#include "platform/forms/WindowHandles.h"
#include "platform/runtime/Screen.h"
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QResizeEvent>
#include <QtGlobal>
#include <array>
#include <climits>
#include <cmath>

namespace forms {

using automation::ComPtr;
using automation::Guid;
using automation::HResult;

const Guid ControlObject::kIid = Guid::fromString("{AACE6D7C-E866-4CDB-91AD-4BB50D281A3C}");

namespace {

// Handlers called from Qt's event delivery must not unwind through it.
template <class F>
void deliverSafely(const char* what, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("%s: %s", what, e.what());
    }
}

} // namespace

class UserControl::Surface final : public QWidget {
public:
    explicit Surface(UserControl& owner) : owner_(owner) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A resize from the parent's layout also reaches notifyExtent, which raises the Resize
        // hook only when the size really changed.
        deliverSafely("resize handler", [this] { owner_.notifyExtent(); });
    }

private:
    UserControl& owner_;
};

// The ControlObject face of the control, counted and queried through the owning COM object.
class UserControl::Tearoff final : public ControlObject {
public:
    Tearoff(UserControl& owner, automation::Unknown* outer) : owner_(owner), outer_(outer) {}
    ~Tearoff() override = default;

    HResult queryInterface(const Guid& iid, void** object) override
    {
        // Only ControlObject is answered here; any other interface is asked of the outer object.
        // References are counted there too, so the tearoff lives as long as the outer object.
        if (!object)
            return automation::status::kPointer;
        if (iid == ControlObject::kIid) {
            *object = static_cast<ControlObject*>(this);
            addRef();
            return automation::status::kOk;
        }
        return outer_->queryInterface(iid, object);
    }
    uint32_t addRef() override { return outer_->addRef(); }
    uint32_t release() override { return outer_->release(); }

    QWidget* widget() override { return owner_.surface(); }
    void initialize() override { owner_.initialize(); }
    void site(QWidget* parent, const ComPtr<automation::Font>& ambientFont) override { owner_.site(parent, ambientFont); }
    void loadProperties(const PropertyBag& bag) override { owner_.readProperties(bag); }
    void saveProperties(PropertyBag& bag) override { owner_.writeProperties(bag); }
    void extentChanged() override { owner_.notifyExtent(); }
    void terminate() override { owner_.terminate(); }

private:
    UserControl& owner_;
    automation::Unknown* outer_;
};

UserControl::UserControl(automation::Unknown* outer)
    : surface_(new Surface(*this)), tearoff_(std::make_unique<Tearoff>(*this, outer)),
      font_(automation::Font::create())
{
    // The surface starts at the default extent, converted from twips to pixels.
    surface_->resize(runtime::pixelsFromTwipsX(kDefaultWidthTwips), runtime::pixelsFromTwipsY(kDefaultHeightTwips));
    watchFont();
    // The surface is the connection's context, so the focus watch ends when the surface is
    // destroyed. Without a QApplication there is no focus watch.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        focusWatch_ = QObject::connect(app, &QApplication::focusChanged, surface_.data(),
                                       [this](QWidget* old, QWidget* now) {
                                           deliverSafely("focus exit handler", [&] { focusChanged(old, now); });
                                       });
}

UserControl::~UserControl()
{
    // The focus watch and font listeners are removed before the surface goes, so none of them can
    // call into a half-destroyed control.
    stopWatchingFocus();
    if (font_)
        font_->removeListener(fontListener_);
    if (otherFont_)
        otherFont_->removeListener(otherFontListener_);
    delete surface_.data();
}

void UserControl::stopWatchingFocus() { QObject::disconnect(focusWatch_); }

double UserControl::ScaleWidth() const { return surface_ ? runtime::twipsFromPixelsX(surface_->width()) : 0.0; }
double UserControl::ScaleHeight() const { return surface_ ? runtime::twipsFromPixelsY(surface_->height()) : 0.0; }

// Line widths from cached character advances and pair adjustments (see TextWidth).
class UserControl::TextMeasure {
public:
    explicit TextMeasure(const QFont& font)
        : metrics_(font), exact_(font), twipsPerPixel_(runtime::twipsPerPixelX())
    {
        // kUnknown marks a slot not measured yet; each advance and pair is measured at most once
        // per font.
        advances_.fill(kUnknown);
        asciiPairs_.fill(kUnknown);
    }

    // Twips of the text's longest line.
    double textWidth(QStringView text)
    {
        int widest = 0;
        // Using <= keeps a final empty line after a trailing newline, and empty text still
        // measures one empty line. "a\r\nbc" gives lines "a" and "bc", the \r dropped.
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf(u'\n', start);
            if (end < 0)
                end = text.size();
            QStringView line = text.sliced(start, end - start);
            if (line.endsWith(u'\r'))
                line.chop(1);
            widest = std::max(widest, lineWidth(line));
            start = end + 1;
        }
        return twips(widest);
    }

    // Pixels to twips at the screen resolution the metrics were taken at.
    double twips(int pixels) const { return pixels * twipsPerPixel_; }

    // Whole pixels of one line.
    int lineWidth(QStringView line)
    {
        int64_t units = 0;
        char16_t previous = 0;
        for (const QChar qc : line) {
            const char16_t c = qc.unicode();
            // A character that cannot be summed from single advances, such as a combining mark or
            // one beyond U+02FF, makes the whole line measure exactly instead.
            if (!cached(c))
                return exact_.horizontalAdvance(line.toString());
            units += advance(c);
            if (previous)
                units += pairAdjustment(previous, c);
            previous = c;
        }
        // Widths are summed in 1/64-pixel units. A sum of 909 units gives (909 + 32) >> 6 = 14
        // pixels.
        return int((units + 32) >> 6); // Qt rounds a line's fixed-point width this way
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr char16_t kFirstAscii = 0x20, kLastAscii = 0x7E;
    static constexpr size_t kAsciiCount = kLastAscii - kFirstAscii + 1;

    // Printable characters that shape one glyph each, with no marks to attach.
    static bool cached(char16_t c) { return c >= 0x20 && c < 0x300 && !(c >= 0x7F && c <= 0x9F); }
    static int32_t units(qreal pixels) { return int32_t(std::lround(pixels * 64)); }

    int32_t advance(char16_t c)
    {
        // cached() has already limited c to below 0x300, so the index stays inside advances_.
        int32_t& a = advances_[c];
        if (a == kUnknown)
            a = units(metrics_.horizontalAdvance(QChar(c)));
        return a;
    }
    int32_t pairAdjustment(char16_t first, char16_t second)
    {
        if (first >= kFirstAscii && first <= kLastAscii && second >= kFirstAscii && second <= kLastAscii) {
            // Printable ASCII pairs use a flat 95 by 95 table: 'A' then 'V' is slot 33 * 95 + 54 =
            // 3189.
            int32_t& slot = asciiPairs_[size_t(first - kFirstAscii) * kAsciiCount + size_t(second - kFirstAscii)];
            if (slot == kUnknown)
                slot = measurePair(first, second);
            return slot;
        }
        // Any other pair is keyed by both code units in one 32-bit value, first in the high half.
        const uint32_t key = (uint32_t(first) << 16) | second;
        auto it = otherPairs_.constFind(key);
        if (it == otherPairs_.constEnd())
            it = otherPairs_.insert(key, measurePair(first, second));
        return *it;
    }
    int32_t measurePair(char16_t first, char16_t second)
    {
        const QChar pair[2] = {QChar(first), QChar(second)};
        // The adjustment is the pair's width less both single widths. If "AV" is 909 units, 'A'
        // 480 and 'V' 448, it is -19.
        return units(metrics_.horizontalAdvance(QString(pair, 2))) - advance(first) - advance(second);
    }

    QFontMetricsF metrics_;
    QFontMetrics exact_;
    std::array<int32_t, 0x300> advances_;
    std::array<int32_t, kAsciiCount * kAsciiCount> asciiPairs_;
    QHash<uint32_t, int32_t> otherPairs_;
    double twipsPerPixel_;
};

double UserControl::TextWidth(QStringView text) const
{
    // The measure is built lazily. The font listener set in watchFont drops it, so the next call
    // measures with the changed font.
    if (!measure_)
        measure_ = std::make_unique<TextMeasure>(font_->toQFont());
    return measure_->textWidth(text);
}

double UserControl::TextWidth(QStringView text, const ComPtr<automation::Font>& font) const
{
    return measureOf(font).textWidth(text);
}

UserControl::TextMeasure& UserControl::measureOf(const ComPtr<automation::Font>& font) const
{
    if (!font)
        runtime::raiseError(runtime::errObjectNotSet);
    // Only one other font is cached. Asking for a different one drops the previous font's listener
    // and measures and starts again.
    if (font != otherFont_) {
        if (otherFont_)
            otherFont_->removeListener(otherFontListener_);
        otherFont_ = font;
        otherMeasure_.reset();
        otherFontListener_ = otherFont_->addListener([this] { otherMeasure_.reset(); });
    }
    if (!otherMeasure_)
        otherMeasure_ = std::make_unique<TextMeasure>(otherFont_->toQFont());
    return *otherMeasure_;
}

void UserControl::setFont(const ComPtr<automation::Font>& font)
{
    // A null font raises before anything is changed, so the control keeps its old font and
    // listener.
    if (!font)
        runtime::raiseError(runtime::errObjectNotSet);
    font_->removeListener(fontListener_);
    font_ = font;
    watchFont();
}

void UserControl::watchFont()
{
    measure_.reset();
    // A change to the font's properties clears cached widths and reapplies the font to the
    // surface.
    fontListener_ = font_->addListener([this] {
        measure_.reset();
        if (surface_)
            surface_->setFont(font_->toQFont());
    });
    if (surface_)
        surface_->setFont(font_->toQFont());
}

int32_t UserControl::hWnd() const { return windowHandleOf(surface_); }

ComPtr<automation::Font> UserControl::AmbientFont() const
{
    // A copy is returned, so changing it leaves the host's font alone. With no ambient font yet, a
    // new default font is returned.
    return ambientFont_ ? ambientFont_->clone() : automation::Font::create();
}

// Names gather until the next property save clears them.
void UserControl::PropertyChanged(const QString& name) { changed_.insert(name); }

void UserControl::SetFocus()
{
    QWidget* s = surface_;
    // A child surface is judged against its parent, so a hidden top-level window does not count
    // against it.
    const bool shown = s && (s->parentWidget() ? s->isVisibleTo(s->parentWidget()) : s->isVisible());
    if (!shown || !s->isEnabled())
        runtime::raiseError(runtime::errInvalidProcedureCall,
                               QStringLiteral("Invalid procedure call or argument: a hidden or disabled control cannot take the focus"));
    // Focus already inside the control is left where it is.
    if (contains(QApplication::focusWidget()))
        return;
    // The widget that last held focus inside the control gets it back if it can still take it.
    if (QWidget* last = lastFocus_; last && contains(last) && last->isEnabled() && last->isVisibleTo(s)) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus chain is circular: walking it from the surface meets every contained widget.
    for (QWidget* w = s->nextInFocusChain(); w && w != s; w = w->nextInFocusChain()) {
        if (s->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(s) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // With no focusable child, the surface takes the focus itself.
    s->setFocus(Qt::OtherFocusReason);
}

bool UserControl::FocusIsOutside() const
{
    const QWidget* focus = QApplication::focusWidget();
    // Focus in another window, or a move just vetoed, does not count as outside.
    return focus && surface_ && !contains(focus) && focus->window() == surface_->window() && !focusChangeVetoed();
}

void UserControl::setExtent(double widthTwips, double heightTwips)
{
    // Negative extents are clamped to zero pixels before resizing.
    if (surface_)
        surface_->resize(std::max(0, runtime::pixelsFromTwipsX(widthTwips)),
                         std::max(0, runtime::pixelsFromTwipsY(heightTwips)));
    notifyExtent();
}

ControlObject* UserControl::controlObject() const { return tearoff_.get(); }

void* UserControl::controlObjectFor(const Guid& iid) const
{
    return iid == ControlObject::kIid ? static_cast<ControlObject*>(tearoff_.get()) : nullptr;
}

void UserControl::initialize()
{
    // Initialize runs once, and never after terminate.
    if (initialized_ || terminated_)
        return;
    initialized_ = true;
    UserControl_Initialize();
}

void UserControl::site(QWidget* parent, const ComPtr<automation::Font>& ambientFont)
{
    ambientFont_ = ambientFont;
    // Reparenting happens only when the parent differs, so siting again in the same parent keeps
    // the surface's visibility.
    if (surface_ && parent != surface_->parentWidget()) {
        surface_->setParent(parent);
        surface_->show(); // reparenting hides a widget; a sited control starts visible
    }
}

void UserControl::readProperties(const PropertyBag& bag) { UserControl_ReadProperties(bag); }

void UserControl::writeProperties(PropertyBag& bag)
{
    UserControl_WriteProperties(bag);
    // After a save, the changed names are cleared.
    changed_.clear();
}

void UserControl::notifyExtent()
{
    // Resize is raised only between initialize and terminate, and only for a new size, so repeated
    // resize notices raise it once.
    if (!initialized_ || terminated_ || !surface_)
        return;
    const QSize now = surface_->size();
    if (now == lastExtent_)
        return;
    lastExtent_ = now;
    UserControl_Resize();
}

void UserControl::terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    // A control terminated before it was initialized raises no Terminate.
    if (initialized_)
        UserControl_Terminate();
}

bool UserControl::contains(const QWidget* widget) const
{
    // The surface itself counts as inside, as do its descendants.
    return widget && surface_ && (widget == surface_ || surface_->isAncestorOf(widget));
}

// The focus "inside" state survives a trip to another window (a dialog the control opened)
// and a deactivation; only a move to a widget outside the control in its own window ends it.
void UserControl::focusChanged(QWidget*, QWidget* now)
{
    // A change made inside another one's handling (a veto putting the focus back) has been
    // told already: only the focus as it stands counts.
    if (!surface_ || !now || now != QApplication::focusWidget())
        return;
    // Focus inside the control is noted, and the widget is kept so SetFocus can return to it.
    if (contains(now)) {
        focusInside_ = true;
        lastFocus_ = now;
        return;
    }
    // A veto (an editor's validation refused to let the focus go) puts it back at once.
    if (now->window() != surface_->window() || !focusInside_ || focusChangeVetoed())
        return;
    // ExitFocus is raised once per stay inside. focusInside_ stays false until focus comes back
    // in.
    focusInside_ = false;
    if (initialized_ && !terminated_)
        UserControl_ExitFocus();
}

} // namespace forms
