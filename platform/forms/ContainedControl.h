#pragma once
// The extender every contained control has: position and size in twips, visibility,
// enabled state, the Tag text slot, Move, ZOrder and SetFocus, over one Qt widget.
//
// The widget belongs to its parent widget, which a host may destroy before the control (a
// form closed before the control's site goes): the extender then reads 0 / False and its
// writes do nothing, so that a control's termination steps stay safe in either order.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace forms {

class ContainedControl {
public:
    explicit ContainedControl(QWidget* widget) : widget_(widget) {}
    virtual ~ContainedControl() = default;
    ContainedControl(const ContainedControl&) = delete;
    ContainedControl& operator=(const ContainedControl&) = delete;

    // Run-time type name ("TextBox", "ComboBox", ...), as the run-time reports it.
    virtual QString typeName() const = 0;

    // Position and size in twips, relative to the container.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    virtual void setWidth(double twips);
    virtual void setHeight(double twips);
    virtual void move(double left, double top, double width, double height);

    bool visible() const;
    virtual void setVisible(bool visible); // hiding a focused control moves the focus on at once
    bool enabled() const;
    virtual void setEnabled(bool enabled);

    const QString& tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // 0 brings the control to the front of its container, 1 sends it to the back.
    void zOrder(int position = 0);
    // Invalid procedure call (5) when the control is hidden or disabled.
    virtual void setFocus();
    bool hasFocus() const;

    // nullptr once the widget's parent destroyed it.
    QWidget* widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
    QString tag_;
};

} // namespace forms
