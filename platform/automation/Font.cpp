/*
 * A reference-counted font object holding name, size, style flags, weight and charset. Setters
 * validate, do nothing when the value is unchanged, and otherwise call changed(), which runs every
 * registered listener. Size is kept rounded to four decimals, and bold is derived from the weight
 * rather than stored. The font converts to and from QFont and a comma-separated text form, and
 * serves late binding through getIdOfName and invoke, which map member ids onto the same
 * accessors.
 */
#include "platform/automation/Font.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/Variant.h"
#include "platform/runtime/Rounding.h"
#include <QStringList>
#include <algorithm>

namespace automation {

const Guid Font::kIid = Guid::fromString("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");

namespace {

// The standard font's member ids.
enum FontMember : DispId {
    // The ids getIdOfName hands out and invoke's switches handle.
    kName = 0, kSize = 2, kBold = 3, kItalic = 4, kUnderline = 5, kStrikethrough = 6, kWeight = 7, kCharset = 8,
};

struct NamedMember {
    const char16_t* name;
    DispId id;
};
// getIdOfName matches against these names ignoring case; invoke rejects any id not listed here.
constexpr NamedMember kMembers[] = {
    {u"Name", kName}, {u"Size", kSize}, {u"Bold", kBold}, {u"Italic", kItalic}, {u"Underline", kUnderline},
    {u"Strikethrough", kStrikethrough}, {u"Weight", kWeight}, {u"Charset", kCharset},
};

constexpr int16_t kNormalWeight = 400;
constexpr int16_t kBoldWeight = 700;

// Sizes are held as the standard font holds them: a currency value, four decimals.
double fourDecimals(double points) { return runtime::roundHalfEven(points * 10000.0) / 10000.0; }

} // namespace

ComPtr<Font> Font::create(const QString& name, double size)
{
    // adopt wraps the new font without adding a reference; the name is set directly, so no
    // listener runs, and setSize raises for a size outside (0, 2160].
    auto font = ComPtr<Font>::adopt(new Font());
    font->name_ = name;
    font->setSize(size);
    return font;
}

ComPtr<Font> Font::fromQFont(const QFont& qfont)
{
    // pointSizeF is -1 for a font sized in pixels, so such a font gets 8.25 points; a size above
    // 2160 raises from setSize.
    auto font = create(qfont.family(), qfont.pointSizeF() > 0 ? qfont.pointSizeF() : 8.25);
    font->italic_ = qfont.italic();
    font->underline_ = qfont.underline();
    font->strikethrough_ = qfont.strikeOut();
    // Qt 6 weights already use the 100..900 scale of the standard font.
    font->weight_ = int16_t(qfont.weight());
    return font;
}

QString Font::name() const { return name_; }
void Font::setName(const QString& name)
{
    if (name == name_)
        return;
    name_ = name;
    changed();
}

double Font::size() const { return size_; }
void Font::setSize(double points)
{
    // Written as a negated range so NaN is rejected too.
    if (!(points > 0.0 && points <= 2160.0))
        runtime::raiseError(runtime::errInvalidPropertyValue);
    // Example: 10.123456 gives 101234.56, rounded half-even to 101235, so 10.1235; setting
    // 10.12352 afterwards rounds to the same value and fires no change.
    const double s = fourDecimals(points);
    if (s == size_)
        return;
    size_ = s;
    changed();
}

// Bold and Weight are one setting seen two ways: bold means at least semi-bold.
bool Font::bold() const { return weight_ >= 600; }
// Setting Bold true on a weight of 900 lowers it to 700; false gives 400.
void Font::setBold(bool on) { setWeight(on ? kBoldWeight : kNormalWeight); }

bool Font::italic() const { return italic_; }
void Font::setItalic(bool on)
{
    if (on == italic_) return;
    italic_ = on;
    changed();
}

bool Font::underline() const { return underline_; }
void Font::setUnderline(bool on)
{
    if (on == underline_) return;
    underline_ = on;
    changed();
}

bool Font::strikethrough() const { return strikethrough_; }
void Font::setStrikethrough(bool on)
{
    if (on == strikethrough_) return;
    strikethrough_ = on;
    changed();
}

int16_t Font::weight() const { return weight_; }
void Font::setWeight(int16_t weight)
{
    if (weight == weight_) return;
    weight_ = weight;
    changed();
}

int16_t Font::charset() const { return charset_; }
void Font::setCharset(int16_t charset)
{
    if (charset == charset_) return;
    charset_ = charset;
    changed();
}

ComPtr<Font> Font::clone() const
{
    // The copy has its own reference and no listeners.
    auto f = ComPtr<Font>::adopt(new Font());
    f->name_ = name_;
    f->size_ = size_;
    f->italic_ = italic_;
    f->underline_ = underline_;
    f->strikethrough_ = strikethrough_;
    f->weight_ = weight_;
    f->charset_ = charset_;
    return f;
}

bool Font::sameAs(const Font& o) const
{
    // Sizes compare as their rounded values; bold is covered by the weight.
    return name_ == o.name_ && size_ == o.size_ && italic_ == o.italic_ && underline_ == o.underline_ &&
           strikethrough_ == o.strikethrough_ && weight_ == o.weight_ && charset_ == o.charset_;
}

QFont Font::toQFont() const
{
    QFont f(name_);
    f.setPointSizeF(size_);
    // Qt 6 takes weights 1..1000 only; the charset has no counterpart here and is not carried
    // over.
    f.setWeight(QFont::Weight(std::clamp<int>(weight_, 1, 1000)));
    f.setItalic(italic_);
    f.setUnderline(underline_);
    f.setStrikeOut(strikethrough_);
    return f;
}

int Font::addListener(Listener listener)
{
    // Ids only grow from nextListener_, so a removed listener's id is not handed out again by the
    // next calls.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Font::removeListener(int id)
{
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Font::changed()
{
    // A listener may add or remove listeners: call a snapshot, and keep the font alive.
    const auto snapshot = listeners_;
    ComPtr<Font> keep(this);
    for (const auto& [id, listener] : snapshot)
        if (listener)
            listener();
}

QString Font::toText() const
{
    // Example: a font "Sans" of 8.25 points, weight 700, charset 0 and no other styles gives
    // "Sans,8.25,1,0,0,0,700,0"; the bold field comes from the weight.
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
        .arg(name_, QString::number(size_, 'g', 15))
        .arg(bold() ? 1 : 0)
        .arg(italic_ ? 1 : 0)
        .arg(underline_ ? 1 : 0)
        .arg(strikethrough_ ? 1 : 0)
        .arg(weight_)
        .arg(charset_);
}

ComPtr<Font> Font::fromText(const QString& text)
{
    // The name may itself hold commas: the seven numeric fields are taken from the right.
    QStringList parts = text.split(u',');
    if (parts.size() < 8)
        return {};
    QList<double> numbers;
    // Example: "Sans, Serif,10,0,1,0,0,400,0" splits into nine parts; the last seven are numbers
    // and the first two rejoin as the name "Sans, Serif".
    for (qsizetype i = parts.size() - 7; i < parts.size(); ++i) {
        bool ok = false;
        numbers.append(parts[i].trimmed().toDouble(&ok));
        // Any non-numeric field makes the whole text invalid: a null font, not an error.
        if (!ok)
            return {};
    }
    const QString name = QStringList(parts.mid(0, parts.size() - 7)).join(u',');
    const double size = numbers[0];
    // An empty name, a size outside (0, 2160], a weight outside 0..1000 or a charset outside int16
    // also give a null font.
    if (name.isEmpty() || !(size > 0.0 && size <= 2160.0) || numbers[5] < 0 || numbers[5] > 1000 ||
        numbers[6] < -32768 || numbers[6] > 32767)
        return {};
    auto f = create(name, size);
    f->italic_ = numbers[2] != 0;
    f->underline_ = numbers[3] != 0;
    f->strikethrough_ = numbers[4] != 0;
    f->weight_ = int16_t(numbers[5]);
    // A set bold field only lifts a weight below 600 to 700; a heavier weight keeps its value, and
    // a clear bold field does not lower it.
    if (numbers[1] != 0 && !f->bold())
        f->weight_ = kBoldWeight;
    f->charset_ = int16_t(numbers[6]);
    return f;
}

HResult Font::queryInterface(const Guid& iid, void** object)
{
    if (!object)
        return status::kPointer;
    // All three ids hand out the same pointer, so the font answers as one object whichever is
    // asked for.
    if (iid == Unknown::kIid || iid == Dispatch::kIid || iid == Font::kIid) {
        *object = static_cast<Font*>(this);
        addRef();
        return status::kOk;
    }
    *object = nullptr;
    return status::kNoInterface;
}

uint32_t Font::addRef() { return ++refs_; }

uint32_t Font::release()
{
    const uint32_t left = --refs_;
    // The last release deletes the font together with its listeners.
    if (left == 0)
        delete this;
    return left;
}

HResult Font::getIdOfName(const QString& name, DispId& id)
{
    for (const auto& m : kMembers) {
        // Example: "size" and "SIZE" both resolve to 2.
        if (name.compare(QString::fromUtf16(m.name), Qt::CaseInsensitive) == 0) {
            id = m.id;
            return status::kOk;
        }
    }
    id = kDispIdUnknown;
    return status::kUnknownName;
}

HResult Font::invoke(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant* result,
                     ExceptionInfo* exception)
{
    const bool known = std::any_of(std::begin(kMembers), std::end(kMembers), [id](const auto& m) { return m.id == id; });
    if (!known)
        return status::kMemberNotFound;
    // Method counts as a read, serving a late-bound "x = font.Size".
    const bool get = kind == InvokeKind::PropertyGet || kind == InvokeKind::Method;
    if (!get && kind != InvokeKind::PropertyPut)
        return status::kMemberNotFound;
    // A read takes no arguments and a write exactly one, its value.
    if (args.size() != (get ? 0u : 1u))
        return status::kBadParamCount;
    try {
        if (get) {
            Variant value;
            switch (id) {
            case kName: value = name_; break;
            // Currency is scaled by 10000: 8.25 points reads back as 82500.
            case kSize: value = Variant::fromCurrency(int64_t(runtime::roundHalfEven(size_ * 10000.0))); break;
            case kBold: value = Variant::fromBool(bold()); break;
            case kItalic: value = Variant::fromBool(italic_); break;
            case kUnderline: value = Variant::fromBool(underline_); break;
            case kStrikethrough: value = Variant::fromBool(strikethrough_); break;
            case kWeight: value = Variant(weight_); break;
            case kCharset: value = Variant(charset_); break;
            }
            if (result)
                *result = std::move(value);
        } else {
            // Writes go through the setters, so an invalid size raises and an unchanged value
            // fires no change.
            const Variant& v = args.back();
            switch (id) {
            case kName: setName(v.toString()); break;
            case kSize: setSize(v.toDouble()); break;
            case kBold: setBold(v.toBool()); break;
            case kItalic: setItalic(v.toBool()); break;
            case kUnderline: setUnderline(v.toBool()); break;
            case kStrikethrough: setStrikethrough(v.toBool()); break;
            case kWeight: setWeight(v.toInteger()); break;
            case kCharset: setCharset(v.toInteger()); break;
            }
        }
        return status::kOk;
    } catch (const runtime::RuntimeError& e) {
        if (exception) {
            exception->number = e.number();
            exception->description = e.description();
            // Only RuntimeError is caught here; an empty source becomes "Font".
            exception->source = e.source().isEmpty() ? QStringLiteral("Font") : e.source();
            exception->helpFile = e.helpFile();
            exception->helpContext = e.helpContext();
        }
        return status::kException;
    }
}

} // namespace automation
