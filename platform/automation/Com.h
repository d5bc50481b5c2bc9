#pragma once
// The COM-style object model: identities, status codes, reference counting, interface
// query and late-bound dispatch. Our own small model; hosts and the control speak it.
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace automation {

class Variant;

// A 128-bit identity, printed and parsed in the "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" form.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    static std::optional<Guid> parse(const QString& text); // braces optional, any case
    static Guid fromString(const char* text);              // for literals; aborts on a bad literal
    QString toString() const;                               // upper case, with braces
    bool isNull() const;
    friend bool operator==(const Guid&, const Guid&) = default;
};

// Status codes with the standard values.
using HResult = int32_t;
namespace status {
constexpr HResult kOk = 0;
constexpr HResult kFalse = 1;
constexpr HResult kNotImplemented = static_cast<HResult>(0x80004001);
constexpr HResult kNoInterface = static_cast<HResult>(0x80004002);
constexpr HResult kPointer = static_cast<HResult>(0x80004003);
constexpr HResult kFail = static_cast<HResult>(0x80004005);
constexpr HResult kUnexpected = static_cast<HResult>(0x8000FFFF);
constexpr HResult kInvalidArg = static_cast<HResult>(0x80070057);
constexpr HResult kNoAggregation = static_cast<HResult>(0x80040110);
constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111);
constexpr HResult kClassNotRegistered = static_cast<HResult>(0x80040154);
constexpr HResult kUnknownName = static_cast<HResult>(0x80020006);
constexpr HResult kMemberNotFound = static_cast<HResult>(0x80020003);
constexpr HResult kTypeMismatch = static_cast<HResult>(0x80020005);
constexpr HResult kBadParamCount = static_cast<HResult>(0x8002000E);
constexpr HResult kParamNotOptional = static_cast<HResult>(0x8002000F);
constexpr HResult kException = static_cast<HResult>(0x80020009);
constexpr HResult kSelfRegError = static_cast<HResult>(0x80040200);
} // namespace status
inline bool succeeded(HResult hr) { return hr >= 0; }
inline bool failed(HResult hr) { return hr < 0; }

// IUnknown-style base of every object.
class Unknown {
public:
    static const Guid kIid;
    virtual HResult queryInterface(const Guid& iid, void** object) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    virtual ~Unknown() = default;
};

// A counted reference: adds a reference when it takes one, releases it when it lets go.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* p) : p_(p) { if (p_) p_->addRef(); }                  // shares a reference
    ComPtr(const ComPtr& o) : p_(o.p_) { if (p_) p_->addRef(); }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> ComPtr(const ComPtr<U>& o) : ComPtr(static_cast<T*>(o.get())) {}
    ~ComPtr() { reset(); }
    ComPtr& operator=(ComPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over a reference the caller already owns (a fresh object, an out parameter).
    static ComPtr adopt(T* p) { ComPtr c; c.p_ = p; return c; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { if (p_) std::exchange(p_, nullptr)->release(); }
    T* detach() { return std::exchange(p_, nullptr); }
    T** put() { reset(); return &p_; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

    // Interface query: an empty pointer when the object lacks the interface.
    template <class U> ComPtr<U> query() const
    {
        void* out = nullptr;
        if (p_ && succeeded(p_->queryInterface(U::kIid, &out)))
            return ComPtr<U>::adopt(static_cast<U*>(out));
        return {};
    }

private:
    T* p_ = nullptr;
};

// How a member is invoked.
enum class InvokeKind : uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4, PropertyPutRef = 8 };
using DispId = int32_t;
constexpr DispId kDispIdUnknown = -1;

// The failure a dispatch call reports with kException.
struct ExceptionInfo {
    int32_t number = 0;
    QString description;
    QString source;
    QString helpFile;
    int32_t helpContext = 0;
};

// IDispatch-style late binding. Arguments are positional, in declaration order (not reversed);
// for a property write the assigned value is the last argument. A by-reference argument is a
// Variant that refers to the caller's variable (Variant::byRef), so the callee's writes reach it.
class Dispatch : public Unknown {
public:
    static const Guid kIid;
    virtual HResult getIdOfName(const QString& name, DispId& id) = 0;
    virtual HResult invoke(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant* result,
                           ExceptionInfo* exception) = 0;
};

// IClassFactory-style creator of one class's objects.
class ClassFactory : public Unknown {
public:
    static const Guid kIid;
    virtual HResult createInstance(Unknown* outer, const Guid& iid, void** object) = 0;
    virtual HResult lockServer(bool lock) = 0;
};

} // namespace automation
