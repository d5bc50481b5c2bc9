/*
 * A property page that edits the Font property of one object through late-bound calls. setObject
 * looks up the member id of "Font", reads the font and shows it; each widget edit redraws the
 * sample and marks the page dirty; apply writes the chosen font by reference and then shows what
 * the object holds. The loading_ flag keeps show's own widget updates from counting as edits.
 * shown_, shownFamily_ and shownSize_ remember what was shown, so chosenFont changes only the
 * fields the user touched.
 */
#include "platform/forms/FontPropertyPage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/Variant.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace forms {

using automation::ComPtr;
using automation::Variant;

namespace {

// A member call of the page's object; its failure is raised as the host would see it.
Variant callObject(automation::Dispatch& object, automation::DispId id, automation::InvokeKind kind, automation::Args args)
{
    Variant result;
    automation::ExceptionInfo exception;
    const automation::HResult hr = object.invoke(id, kind, args, &result, &exception);
    // An exception result carries the object's own error number, description, source and help, and
    // is raised unchanged; any other failure becomes error 438.
    if (hr == automation::status::kException)
        throw runtime::RuntimeError(exception.number, exception.description, exception.source, exception.helpFile,
                                       exception.helpContext);
    if (automation::failed(hr))
        runtime::raiseError(runtime::errObjectDoesNotSupport);
    return result;
}

} // namespace

FontPropertyPage::FontPropertyPage(QWidget* parent) : PropertyPage(parent)
{
    auto* form = new QFormLayout;
    name_ = new QFontComboBox(this);
    name_->setObjectName(QStringLiteral("fontName"));
    size_ = new QDoubleSpinBox(this);
    size_->setObjectName(QStringLiteral("fontSize"));
    size_->setDecimals(2);
    // Out-of-range sizes are clamped in the box, but the shown size is read back from the box, so
    // a font of 3000 shows as 2160 and counts as unedited; apply then keeps 3000.
    size_->setRange(1, 2160); // what the font object accepts
    // valueChanged fires only on Enter or when the box loses focus, so typing "12" is not also
    // taken as "1".
    size_->setKeyboardTracking(false);
    form->addRow(QStringLiteral("&Font:"), name_);
    form->addRow(QStringLiteral("&Size:"), size_);
    bold_ = new QCheckBox(QStringLiteral("&Bold"), this);
    italic_ = new QCheckBox(QStringLiteral("&Italic"), this);
    underline_ = new QCheckBox(QStringLiteral("&Underline"), this);
    strikethrough_ = new QCheckBox(QStringLiteral("Stri&keout"), this);
    sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
    sample_->setMinimumHeight(40);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox* box : {bold_, italic_, underline_, strikethrough_})
        layout->addWidget(box);
    layout->addWidget(sample_);

    // Every widget change goes through edited, which ignores the changes that show makes itself.
    connect(name_, &QFontComboBox::currentFontChanged, this, [this] { edited(); });
    connect(size_, &QDoubleSpinBox::valueChanged, this, [this] { edited(); });
    for (QCheckBox* box : {bold_, italic_, underline_, strikethrough_})
        connect(box, &QCheckBox::toggled, this, [this] { edited(); });
}

void FontPropertyPage::setObject(const ComPtr<automation::Dispatch>& object)
{
    object_ = object;
    // The id is reset before the lookup and again if the lookup fails, so a null object or a
    // missing Font member both leave it unknown.
    fontId_ = automation::kDispIdUnknown;
    if (object_ && automation::failed(object_->getIdOfName(QStringLiteral("Font"), fontId_)))
        fontId_ = automation::kDispIdUnknown;
    const ComPtr<automation::Font> font = readFont();
    // With no font to read, a new default font is shown, so the page is never empty; apply still
    // raises 438 when the id is unknown.
    show(font ? *font : *automation::Font::create());
}

ComPtr<automation::Font> FontPropertyPage::readFont() const
{
    if (!object_ || fontId_ == automation::kDispIdUnknown)
        return {};
    const Variant value = callObject(*object_, fontId_, automation::InvokeKind::PropertyGet, {});
    // A value that is not an object, or an object without the Font interface, gives an empty
    // pointer.
    return value.type() == automation::VarType::Object ? value.toObject().query<automation::Font>() : ComPtr<automation::Font>();
}

void FontPropertyPage::show(const automation::Font& font)
{
    loading_ = true;
    // The shown font is kept as a clone, which is the base that chosenFont starts from.
    shown_ = font.clone();
    name_->setCurrentFont(QFont(font.name()));
    size_->setValue(font.size());
    bold_->setChecked(font.bold());
    italic_->setChecked(font.italic());
    underline_->setChecked(font.underline());
    strikethrough_->setChecked(font.strikethrough());
    sample_->setFont(font.toQFont());
    // The family is read back from the combo box after it took the font. If "X" is not installed
    // and the combo shows a substitute F, shownFamily_ is F, so the name stays "X" until the user
    // picks another family.
    shownFamily_ = name_->currentFont().family();
    shownSize_ = size_->value();
    loading_ = false;
    // Loading a font clears the dirty state, both on setObject and after apply.
    setDirty(false);
}

void FontPropertyPage::edited()
{
    // The setters in show emit the signals wired to edited; without this check, merely showing a
    // font would mark the page dirty.
    if (loading_)
        return;
    sample_->setFont(chosenFont()->toQFont());
    setDirty(true);
}

ComPtr<automation::Font> FontPropertyPage::chosenFont() const
{
    // Starts from the font shown, so a name the system substitutes, or a size finer than the
    // size box shows, stays as it was unless the user changed that field.
    ComPtr<automation::Font> font = shown_ ? shown_->clone() : automation::Font::create();
    const QString family = name_->currentFont().family();
    if (family != shownFamily_)
        font->setName(family);
    if (size_->value() != shownSize_)
        font->setSize(size_->value());
    // The four style flags are always taken from the check boxes, unlike name and size, which are
    // written only when changed.
    font->setBold(bold_->isChecked());
    font->setItalic(italic_->isChecked());
    font->setUnderline(underline_->isChecked());
    font->setStrikethrough(strikethrough_->isChecked());
    return font;
}

void FontPropertyPage::apply()
{
    // A page with no object, or whose object has no Font member, cannot apply.
    if (!object_ || fontId_ == automation::kDispIdUnknown)
        runtime::raiseError(runtime::errObjectDoesNotSupport);
    const ComPtr<automation::Font> font = chosenFont();
    // The font is passed by reference as a Dispatch, not by value.
    callObject(*object_, fontId_, automation::InvokeKind::PropertyPutRef, {Variant(static_cast<automation::Dispatch*>(font.get()))});
    // The font is read again so the page shows what the object kept; if the object now returns no
    // font, the chosen one is shown instead.
    const ComPtr<automation::Font> now = readFont();
    show(now ? *now : *font);
}

} // namespace forms
