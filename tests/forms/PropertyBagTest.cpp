/*
 * Round-trips PropertyBag contents through its text form and checks what WriteProperty,
 * ReadProperty, readFont and loadText accept or refuse. A write whose value equals its given
 * default stores nothing and removes any earlier entry, and a read falls back to a default when
 * the name is absent. toText and fromText, or loadText on an existing bag, use a "[PropertyBag 1]"
 * header followed by one "name = Type:value" line per entry. A failed load raises
 * kErrInvalidFileFormat, names the offending line and leaves the bag as it was.
 */
#include "platform/runtime/RuntimeError.h"
#include "support/RaisedError.h"
#include "platform/forms/PropertyBag.h"
#include "support/QtPrinters.h"
#include <gtest/gtest.h>

using automation::ComPtr;
using automation::Font;
using automation::Variant;
using automation::VarType;
using forms::PropertyBag;

namespace {

// Wrapping the font as a Dispatch pointer makes the Variant hold it as an object, which is how a
// Font property is written.
Variant fontVariant(const ComPtr<Font>& f) { return Variant(static_cast<automation::Dispatch*>(f.get())); }

} // namespace

TEST(PropertyBag, EveryValueKindSurvivesTheTextForm)
{
    // Each value sits at an edge of its kind: the smallest Integer, the largest Long and a Double
    // with no exact binary form. The string holds quotes, a backslash, line breaks, a tab, '=',
    // ':' and control characters. A Null and an empty string are also included.
    const std::vector<std::pair<QString, Variant>> values = {
        {"Int", Variant(int16_t(-32768))},
        {"Long", Variant(int32_t(2147483647))},
        {"Single", Variant(1.1f)},
        {"Double", Variant(0.1 + 0.2)},
        {"Currency", Variant::fromCurrency(-1234567890123)},
        {"Date", Variant::fromDate(45123.75)},
        {"Byte", Variant::fromByte(255)},
        {"On", Variant::fromBool(true)},
        {"Off", Variant::fromBool(false)},
        {"Null", Variant(automation::kNull)},
        {"Text", Variant(QStringLiteral("a \"quoted\" \\ line\nnext\ttab = x: y\r\x01"))},
        {"Blank", Variant(QString())},
    };
    PropertyBag bag;
    for (const auto& [name, value] : values)
        bag.WriteProperty(name, value, Variant(QStringLiteral("some other default")));
    const PropertyBag loaded = PropertyBag::fromText(bag.toText());
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(loaded.ReadProperty(name) == value);
    }
    // Names come back in the order they were written.
    EXPECT_EQ(loaded.names(), bag.names());
}

TEST(PropertyBag, ValuesEqualToTheirDefaultsAreLeftOutAndReadBackAsTheDefault)
{
    PropertyBag bag;
    // Enabled equals its default and is left out, while Caption differs and is kept.
    bag.WriteProperty("Enabled", Variant::fromBool(true), Variant::fromBool(true));
    bag.WriteProperty("Caption", Variant("x"), Variant("untitled"));
    EXPECT_EQ(bag.names(), QStringList{"Caption"});
    EXPECT_TRUE(bag.ReadProperty("Enabled", Variant::fromBool(true)) == Variant::fromBool(true));

    // Writing the default later removes the earlier entry.
    bag.WriteProperty("Caption", Variant("untitled"), Variant("untitled"));
    EXPECT_TRUE(bag.isEmpty());
    // An empty bag's text loads back to no names.
    EXPECT_EQ(PropertyBag::fromText(bag.toText()).names(), QStringList{});
}

TEST(PropertyBag, FontsAreStoredAsCopiesComparedByDescriptionAndReadAsFreshObjects)
{
    const auto ambient = Font::create("MS Sans Serif", 8.25);
    const auto same = Font::create("MS Sans Serif", 8.25);
    const auto bigger = Font::create("MS Sans Serif", 9.75);
    bigger->setBold(true);

    PropertyBag bag;
    // same is a separate object with the ambient font's description, so it counts as equal to the
    // default.
    bag.WriteProperty("Font", fontVariant(same), fontVariant(ambient));
    EXPECT_FALSE(bag.contains("Font")) << "a font like the default is left out";

    bag.WriteProperty("Font", fontVariant(bigger), fontVariant(ambient));
    bigger->setSize(20); // later changes of the control's font do not reach the saved bag
    const PropertyBag loaded = PropertyBag::fromText(bag.toText());

    const ComPtr<Font> first = loaded.readFont("Font", ambient);
    // readFont and ReadProperty each build a new Font from the stored description. The two results
    // agree in size and boldness but are distinct objects.
    const ComPtr<Font> second = loaded.ReadProperty("Font").toObject().query<Font>();
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->size(), 9.75);
    EXPECT_TRUE(first->bold());
    EXPECT_NE(first.get(), second.get()) << "two readers must not share one font";
    EXPECT_TRUE(first->sameAs(*second));
    // With no entry present, readFont returns the default object itself rather than a copy.
    EXPECT_EQ(PropertyBag().readFont("Font", ambient).get(), ambient.get());
}

TEST(PropertyBag, WhatCannotBeStoredIsRefusedAndLeavesTheBagAsItWas)
{
    PropertyBag bag;
    bag.WriteProperty("Kept", Variant(int32_t(1)));
    const auto notAFont = ComPtr<automation::Dispatch>(); // Nothing is an Object too
    // Refused names: an empty one, one containing '=', one with a leading space and one containing
    // a line break. Each raises errInvalidPropertyValue.
    for (const QString& name : {QString(), QStringLiteral("a=b"), QStringLiteral(" padded"), QStringLiteral("line\nbreak")})
        EXPECT_EQ(errorOf([&] { bag.WriteProperty(name, Variant(int32_t(2))); }), runtime::errInvalidPropertyValue)
            << name.toStdString();
    EXPECT_EQ(errorOf([&] { bag.WriteProperty("Obj", Variant(notAFont)); }), runtime::errInvalidPropertyValue);
    EXPECT_EQ(bag.names(), QStringList{"Kept"});
}

TEST(PropertyBag, MalformedTextIsRejectedNamingTheLineAndLosesNothing)
{
    const QString header = "[PropertyBag 1]\n";
    const std::vector<std::pair<QString, int>> cases = {
        {"", 1},
        {"Caption = String:\"x\"\n", 1},              // no header
        {header + "Caption String:\"x\"\n", 2},       // no '='
        {header + " = Long:1\n", 2},                  // no name
        {header + "A = 1\n", 2},                      // no type
        {header + "A = Colour:1\n", 2},               // unknown type
        {header + "A = Long:12x\n", 2},
        {header + "A = Integer:40000\n", 2},          // out of range
        {header + "A = Long:1\nA = Long:2\n", 3},     // duplicate
        {header + "A = Boolean:yes\n", 2},
        {header + "A = Double:nan\n", 2},
        {header + "A = String:\"open\n", 2},
        {header + "A = String:\"bad \\q escape\"\n", 2},
        {header + "A = String:\"inner \" quote\"\n", 2},
        {header + "\nA = Font:\"MS Sans Serif,-3,0,0,0,0,400,0\"\n", 3},
        {header + "A = Empty:junk\n", 2},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text.toStdString());
        PropertyBag bag;
        bag.WriteProperty("Kept", Variant("still here"));
        try {
            // Loading into a bag that already holds Kept checks that a failed load keeps the
            // earlier contents.
            bag.loadText(text);
            ADD_FAILURE() << "accepted";
        } catch (const runtime::RuntimeError& e) {
            EXPECT_EQ(e.number(), forms::kErrInvalidFileFormat);
            EXPECT_TRUE(e.description().contains(QStringLiteral("line %1:").arg(line))) << e.what();
        }
        EXPECT_TRUE(bag.ReadProperty("Kept") == Variant("still here"));
    }
}

TEST(PropertyBag, TextFormToleratesWindowsLineEndsAndBlankLines)
{
    // Carriage returns, a blank line before the header and a blank line after it are all skipped.
    const PropertyBag bag = PropertyBag::fromText("\r\n[PropertyBag 1]\r\n\r\nEnabled = Boolean:False\r\n");
    EXPECT_TRUE(bag.ReadProperty("Enabled") == Variant::fromBool(false));
}
