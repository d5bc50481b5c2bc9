#pragma once
// Base of a user control: owns the control's surface widget and raises the hosting events
// (initialise, resize, read/write properties, focus exit, terminate) as virtual handlers.
//
// UserControl is deliberately not an Unknown: the derived COM class owns the one reference
// count. It passes itself as `outer` and answers ControlObject::kIid with controlObject()
// (for example from ComObject's queryOther hook); that tear-off forwards its reference
// counting and queries to `outer`, so the object keeps one identity:
//
//   class MyControl : public automation::ComObject<automation::Dispatch>, public forms::UserControl {
//   public:
//       MyControl() : forms::UserControl(this) {}
//       void* queryOther(const automation::Guid& iid) override { return controlObjectFor(iid); }
//   };
#include "platform/automation/Font.h"
#include "platform/forms/ControlObject.h"
#include "platform/forms/PropertyBag.h"
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>

namespace forms {

class UserControl {
public:
    // Initial size when a host sites the control without giving one.
    static constexpr double kDefaultWidthTwips = 5340;
    static constexpr double kDefaultHeightTwips = 3945;

    explicit UserControl(automation::Unknown* outer);
    virtual ~UserControl();
    UserControl(const UserControl&) = delete;
    UserControl& operator=(const UserControl&) = delete;

    // The surface every contained control is placed on (nullptr once its parent destroyed it).
    QWidget* surface() const { return surface_; }

    // Inner size in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Width of text (its longest line) in the control's own font, twips: the line's advance
    // in whole pixels (rounded as Qt rounds a shaped line), then twips.
    //
    // Shaping a line per call is slow, so a line of printable characters below U+0300 is
    // measured from per-font caches instead: each character's advance and each adjacent
    // pair's adjustment (advance of the pair minus its two characters: kerning, two-letter
    // ligatures), both taken from Qt once, in Qt's 1/64-pixel units, and summed. Measured
    // against QFontMetrics::horizontalAdvance on 16,000 texts in DejaVu Sans and Serif at
    // 8.25 to 24 points: identical, except lower-case texts with a three-letter ligature
    // ("ffi", "ffl"), which come out 1 or 2 pixels wider. Any other line (a tab, a control
    // character, combining marks, other scripts) is shaped by Qt as it stands.
    double TextWidth(QStringView text) const;
    double TextWidth(const QString& text) const { return TextWidth(QStringView(text)); }
    // The same measure in another font (the one a contained control paints in), from caches
    // kept for the last font given while it stays unchanged. Object not set (91) for null.
    double TextWidth(QStringView text, const automation::ComPtr<automation::Font>& font) const;
    double TextWidth(const QString& text, const automation::ComPtr<automation::Font>& font) const
    {
        return TextWidth(QStringView(text), font);
    }
    // The control's own font (shared reference; its size may be written).
    automation::ComPtr<automation::Font> Font() const { return font_; }
    void setFont(const automation::ComPtr<automation::Font>& font); // Object not set (91) for null
    // Window handle: unique, non-zero, stable for the surface's life.
    int32_t hWnd() const;
    // The container's ambient font: a fresh copy each time, so changing it never changes the form.
    automation::ComPtr<automation::Font> AmbientFont() const;

    // Marks a property as changed for the property bag; the host asks changedProperties().
    void PropertyChanged(const QString& name);
    const QSet<QString>& changedProperties() const { return changed_; }
    void clearChangedProperties() { changed_.clear(); }

    // Gives the focus to the control: to the constituent that last had it while that one can
    // still take it (shown and enabled), else to its first focusable contained control, else
    // to its surface. Nothing changes while the focus is inside already.
    // Invalid procedure call (5) when the control is hidden or disabled.
    void SetFocus();

    // True while the focus is on a widget of the control's own window outside the control:
    // the user sent it there, and the control's steps must not pull it back.
    bool FocusIsOutside() const;

    // Resizes the surface (twips) and runs the resize handler when the size changed.
    void setExtent(double widthTwips, double heightTwips);

    // The tear-off a container queries; controlObjectFor answers ControlObject::kIid with it
    // (no reference added, as ComObject's queryOther expects) and nullptr for anything else.
    ControlObject* controlObject() const;
    void* controlObjectFor(const automation::Guid& iid) const;

    // Hosting steps a container drives (ControlObject forwards to these).
    void initialize();
    void site(QWidget* parent, const automation::ComPtr<automation::Font>& ambientFont);
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag);
    void notifyExtent();        // resize handler when the size differs from the last one told
    void terminate();
    bool initialized() const { return initialized_; }
    bool terminated() const { return terminated_; }

protected:
    // Ends the focus-exit handling; a derived control calls it first thing in its destructor,
    // before its contained controls go (their destruction moves the focus).
    void stopWatchingFocus();

    virtual void UserControl_Initialize() {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_ReadProperties(const PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_WriteProperties(PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_ExitFocus() {}
    virtual void UserControl_Terminate() {}

private:
    class Surface;
    class Tearoff;
    void focusChanged(QWidget* old, QWidget* now);
    bool contains(const QWidget* widget) const;

    void watchFont();

    QPointer<QWidget> surface_;
    std::unique_ptr<Tearoff> tearoff_;
    automation::ComPtr<automation::Font> font_;
    int fontListener_ = 0;
    class TextMeasure;
    mutable std::unique_ptr<TextMeasure> measure_;      // of font_, dropped when it changes
    mutable automation::ComPtr<automation::Font> otherFont_; // the last font given to TextWidth
    mutable int otherFontListener_ = 0;
    mutable std::unique_ptr<TextMeasure> otherMeasure_; // of otherFont_, dropped when it changes
    TextMeasure& measureOf(const automation::ComPtr<automation::Font>& font) const; // Object not set (91) for null
    QMetaObject::Connection focusWatch_;
    QPointer<QWidget> lastFocus_; // the constituent that last had the focus
    automation::ComPtr<automation::Font> ambientFont_;
    QSet<QString> changed_;
    QSize lastExtent_{-1, -1};
    bool focusInside_ = false;
    bool initialized_ = false;
    bool terminated_ = false;
};

} // namespace forms
