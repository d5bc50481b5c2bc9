/*
 * Holds the run-time error numbers, their standard texts, and the RuntimeError exception thrown by
 * raiseError. An empty description is replaced by the standard text when the error is built. The
 * what() text is made once at that point from the number and the description, so a handler can
 * read both, or the combined line, at any time afterwards.
 */
#pragma once
// The one exception type of every layer: a run-time failure with the number, description,
// source, help file and help context that an error trap reads.
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace runtime {

// The usual run-time error numbers.
enum ErrorNumber : int32_t {
    errReturnWithoutGosub = 3,
    errInvalidProcedureCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscriptOutOfRange = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errFileNotFound = 53,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errInvalidUseOfNull = 94,
    errCantCreateObject = 429,
    errObjectDoesNotSupport = 438,
    errNamedArgumentNotFound = 448,
    errWrongArgumentCount = 450,
    errControlArrayElementMissing = 340,
    errControlArrayElementExists = 360,
    errInvalidPropertyValue = 380,
    errPropertyIsWriteOnly = 394,
    errPropertyIsReadOnly = 383,
    errInvalidPropertyArrayIndex = 381,
};

// Standard text of a run-time error number ("Application-defined or object-defined error"
// for numbers without one of their own).
inline QString standardErrorDescription(int32_t number)
{
    switch (number) {
    case errReturnWithoutGosub: return QStringLiteral("Return without GoSub");
    case errInvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errOutOfMemory: return QStringLiteral("Out of memory");
    case errSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case errDivisionByZero: return QStringLiteral("Division by zero");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case errFileNotFound: return QStringLiteral("File not found");
    case errPathNotFound: return QStringLiteral("Path not found");
    case errObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case errInvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case errCantCreateObject: return QStringLiteral("ActiveX component can't create object");
    case errObjectDoesNotSupport: return QStringLiteral("Object doesn't support this property or method");
    case errNamedArgumentNotFound: return QStringLiteral("Named argument not found");
    case errWrongArgumentCount: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case errControlArrayElementMissing: return QStringLiteral("Control array element does not exist");
    case errControlArrayElementExists: return QStringLiteral("Object already loaded");
    case errInvalidPropertyValue: return QStringLiteral("Invalid property value");
    case errInvalidPropertyArrayIndex: return QStringLiteral("Invalid property array index");
    case errPropertyIsReadOnly: return QStringLiteral("Property is read-only");
    case errPropertyIsWriteOnly: return QStringLiteral("Property is write-only");
    // This also covers zero, negative numbers and any number the enum does not list.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

class RuntimeError : public std::exception {
public:
    // Because an empty description is swapped for standardErrorDescription, a constructed error
    // never has an empty description: RuntimeError(errOverflow) reads "Overflow", and what() gives
    // "error 6: Overflow". what() is converted through toStdString, which encodes as UTF-8.
    explicit RuntimeError(int32_t number, QString description = {}, QString source = {},
                          QString helpFile = {}, int32_t helpContext = 0)
        : number_(number),
          description_(description.isEmpty() ? standardErrorDescription(number) : std::move(description)),
          source_(std::move(source)), helpFile_(std::move(helpFile)), helpContext_(helpContext),
          what_(QStringLiteral("error %1: %2").arg(number_).arg(description_).toStdString())
    {
    }

    int32_t number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const QString& source() const noexcept { return source_; }
    const QString& helpFile() const noexcept { return helpFile_; }
    int32_t helpContext() const noexcept { return helpContext_; }
    // The pointer points into what_, so it stays valid only as long as this exception object does.
    const char* what() const noexcept override { return what_.c_str(); }

private:
    // Members are initialised in the order they are declared, and what_ is built from number_ and
    // description_. what_ therefore has to stay declared after both of them.
    int32_t number_;
    QString description_;
    QString source_;
    QString helpFile_;
    int32_t helpContext_;
    std::string what_;
};

// Always throws. The help file and help context are left at empty and 0, since only the
// RuntimeError constructor takes them.
[[noreturn]] inline void raiseError(int32_t number, const QString& description = {}, const QString& source = {})
{
    throw RuntimeError(number, description, source);
}

} // namespace runtime
