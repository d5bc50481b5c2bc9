/*
 * Builds and checks the class-independent half of a dispatch table: case-folded names map to
 * member ids, and each (id, invoke kind) pair has a Shape with its parameter count, required
 * count, defaults and by-value flags. A call goes getIdOfName, then shape and prepare to complete
 * the arguments, then guarded, which turns any exception into kException with ExceptionInfo
 * filled.
 */
#include "platform/automation/DispatchTable.h"
#include "platform/automation/RuntimeError.h"
#include "platform/automation/TypeLibrary.h"
#include <new>

namespace automation {

DispatchMembers::DispatchMembers(const InterfaceDesc* description, QString source) : source_(std::move(source))
{
    if (!description)
        return;
    for (const auto& m : description->members) {
        Shape s;
        s.params = int(m.params.size());
        s.required = m.requiredParams();
        for (const auto& p : m.params) {
            // A parameter without a default gets an empty Variant, which prepare only reads for
            // optional positions.
            s.defaults.push_back(p.defaultValue.value_or(Variant()));
            s.byValue.push_back(!p.byRef);
        }
        // A property with get and put has two shapes but one name; a later member with the same
        // folded name replaces the earlier id.
        ids_.insert(m.name.toCaseFolded(), m.id);
        shapes_[key(m.id, m.kind)] = std::move(s);
    }
}

void DispatchMembers::declare(const QString& name, DispId id, InvokeKind kind, int params, int required,
                              std::vector<Variant> defaults)
{
    Shape s;
    s.params = params;
    // A negative required means every parameter is required.
    s.required = required < 0 ? params : required;
    // Pads missing defaults with empty Variants and drops extras, so prepare can index a default
    // for every position below params; byValue stays empty, so invoke passes this shape's
    // arguments as given.
    defaults.resize(size_t(params));
    s.defaults = std::move(defaults);
    ids_.insert(name.toCaseFolded(), id);
    shapes_[key(id, kind)] = std::move(s);
}

HResult DispatchMembers::getIdOfName(const QString& name, DispId& id) const
{
    const auto it = ids_.find(name.toCaseFolded());
    if (it == ids_.end()) {
        id = kDispIdUnknown;
        return status::kUnknownName;
    }
    id = it.value();
    return status::kOk;
}

const DispatchMembers::Shape* DispatchMembers::shape(DispId id, InvokeKind kind) const
{
    const auto it = shapes_.find(key(id, kind));
    // The pointer stays valid while the table lives, since std::map nodes do not move on later
    // inserts.
    return it == shapes_.end() ? nullptr : &it->second;
}

HResult DispatchMembers::prepare(const Shape& s, InvokeKind kind, Args& args) const
{
    const int given = int(args.size());
    if (given > s.params)
        return status::kBadParamCount;
    if (given < s.required)
        return status::kBadParamCount;
    if (given == s.params)
        return status::kOk;
    // Left-out optional parameters take their defaults; a write's value stays the last argument.
    const bool write = kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef;
    if (write) {
        // Even with required 0, a write needs its assigned value.
        if (given == 0)
            return status::kBadParamCount;
        Variant value = std::move(args.back());
        args.pop_back();
        // Example: a put with params 3 and given 2 (an index and the value) keeps the index,
        // appends defaults[1], then the value.
        for (int i = given - 1; i < s.params - 1; ++i)
            args.push_back(s.defaults[size_t(i)]);
        args.push_back(std::move(value));
    } else {
        for (int i = given; i < s.params; ++i)
            args.push_back(s.defaults[size_t(i)]);
    }
    return status::kOk;
}

HResult guardedCall(const std::function<void()>& call, ExceptionInfo* exception, const QString& defaultSource)
{
    auto fill = [&](int32_t number, const QString& description, const QString& source, const QString& helpFile,
                    int32_t helpContext) {
        if (exception) {
            exception->number = number;
            exception->description = description;
            exception->source = source.isEmpty() ? defaultSource : source;
            exception->helpFile = helpFile;
            exception->helpContext = helpContext;
        }
        return status::kException;
    };
    try {
        call();
        return status::kOk;
    } catch (const RuntimeError& e) {
        return fill(e.number(), e.description(), e.source(), e.helpFile(), e.helpContext());
    } catch (const std::bad_alloc&) {
        return fill(errOutOfMemory, standardErrorDescription(errOutOfMemory), {}, {}, 0);
    } catch (const std::exception& e) {
        // Nothing escapes a dispatch call: a foreign exception is reported, not propagated.
        return fill(440, QStringLiteral("Automation error: %1").arg(QString::fromLocal8Bit(e.what())), {}, {}, 0);
    } catch (...) {
        return fill(440, QStringLiteral("Automation error"), {}, {}, 0);
    }
}

HResult DispatchMembers::guarded(const std::function<void()>& call, ExceptionInfo* exception) const
{
    return guardedCall(call, exception, source_);
}

} // namespace automation
