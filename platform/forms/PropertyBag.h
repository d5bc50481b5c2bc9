#pragma once
// The property bag a host keeps for each stored control instance: named Variants, fonts kept
// as Font objects, and a text form that a host can store in a file and load again.
#include "platform/automation/Font.h"
#include "platform/automation/Variant.h"
#include <QString>
#include <QStringList>
#include <map>

namespace forms {

// Number raised for a stored text that cannot be read back ("Invalid file format").
constexpr int32_t kErrInvalidFileFormat = 321;

class PropertyBag {
public:
    // The stored value of name, or defaultValue when the bag has none. A stored font comes
    // back as a fresh Font object (Variant of type Object), so two controls loaded from one
    // bag never share (and resize) each other's font.
    automation::Variant ReadProperty(const QString& name, const automation::Variant& defaultValue = {}) const;

    // Stores value under name; a value equal to defaultValue is left out (an earlier entry of
    // that name is removed). Fonts compare by description and are stored as a copy. Objects
    // other than fonts and names that cannot be stored raise Invalid property value (380).
    void WriteProperty(const QString& name, const automation::Variant& value,
                       const automation::Variant& defaultValue = {});

    // The font stored under name, or defaultFont (not copied) when there is none.
    automation::ComPtr<automation::Font> readFont(const QString& name,
                                                  const automation::ComPtr<automation::Font>& defaultFont) const;

    bool contains(const QString& name) const;
    QStringList names() const; // sorted
    bool isEmpty() const { return values_.empty(); }
    void clear() { values_.clear(); }

    // Text form: one "Name = Type:Value" line per entry under a header line. fromText raises
    // Invalid file format (321) naming the offending line; loadText replaces this bag's
    // contents only when the whole text is good, so a bad text loses nothing.
    QString toText() const;
    static PropertyBag fromText(const QString& text);
    void loadText(const QString& text);

private:
    std::map<QString, automation::Variant> values_; // fonts are held as Font objects
};

} // namespace forms
