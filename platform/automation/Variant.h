#pragma once
// The automation Variant: Empty, Null, Integer, Long, Single, Double, Currency, Date, String,
// Boolean, Decimal, Byte, Object and by-reference to another Variant, with the usual
// conversions. A Decimal here is a whole number of up to 19 digits (the 64-bit integers a
// database holds), carried exactly where a Double would lose digits.
#include "platform/automation/Com.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace automation {

// Type codes with the standard values.
enum class VarType : uint16_t {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
    String = 8, Object = 9, Error = 10, Boolean = 11, Decimal = 14, Byte = 17,
};

// Booleans at the interface are 16-bit: True = -1, False = 0.
using VBool = int16_t;
constexpr VBool kTrue = -1;
constexpr VBool kFalse = 0;
inline VBool toVBool(bool b) { return b ? kTrue : kFalse; }

struct NullTag {};
constexpr NullTag kNull{};

class Variant {
public:
    Variant() = default;                 // Empty
    Variant(NullTag);                    // Null
    Variant(int16_t v);                  // Integer
    Variant(int32_t v);                  // Long
    Variant(float v);                    // Single
    Variant(double v);                   // Double
    Variant(const QString& v);           // String
    Variant(const char16_t* v);          // String
    Variant(const char* v);              // String (UTF-8 literal)
    Variant(Dispatch* object);           // Object (adds a reference; null = Nothing)
    Variant(const ComPtr<Dispatch>& object);
    static Variant fromBool(bool v);                // Boolean
    static Variant fromDate(double automationDate); // Date
    static Variant fromCurrency(int64_t tenThousandths);
    static Variant fromByte(uint8_t v);
    static Variant fromDecimal(int64_t whole);
    // A reference to the caller's variable: reads and writes go to target, which must outlive it.
    static Variant byRef(Variant& target);

    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    // Type of the value, looking through a reference.
    VarType type() const;
    bool isByRef() const { return ref_ != nullptr; }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumber() const; // Integer, Long, Single, Double, Currency, Decimal, Byte, Boolean

    // The variable a by-reference Variant refers to (itself otherwise).
    Variant& target();
    const Variant& target() const;
    // Writes through a reference (or into this Variant when it is not one).
    void assign(const Variant& value);

    // Conversions. Null raises Invalid use of Null (94); a text that is not a number raises
    // Type mismatch (13); Long and Integer round halves to even and raise Overflow (6).
    // Empty converts to 0, "" or False.
    int16_t toInteger() const;
    int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    double toDate() const;       // automation date; a String must pass the run-time date test
    int64_t toCurrency() const;  // ten-thousandths; Overflow (6) beyond the Currency range
    bool toBool() const;         // numbers: not 0; texts "True"/"False" (any case) or numbers
    VBool toVBool() const { return automation::toVBool(toBool()); }
    // Numbers in plain text form (Currency and Decimal with every digit they hold), Booleans
    // "True"/"False", dates by the run-time date text.
    QString toString() const;
    ComPtr<Dispatch> toObject() const; // Object (Nothing gives an empty pointer); others Type mismatch

    // The raw stored value, no conversion (for code that switched on type()).
    int64_t rawInteger() const;
    double rawReal() const;
    const QString& rawString() const;

    // Same type and value (Objects: the same object). Strings compare code unit by code unit.
    friend bool operator==(const Variant& a, const Variant& b);

    // Type name as the run-time reports it ("Empty", "Null", "Integer", "Long", "String", ...).
    QString typeName() const;

private:
    VarType type_ = VarType::Empty;
    union {
        int64_t i_ = 0;
        double d_;
    };
    QString s_;
    Dispatch* obj_ = nullptr;
    Variant* ref_ = nullptr;
    void clear();
    void copyFrom(const Variant& o);
};

// The positional arguments of a dispatch call or event, in declaration order.
using Args = std::vector<Variant>;

} // namespace automation
