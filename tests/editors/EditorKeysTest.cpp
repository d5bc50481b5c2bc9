// Keys reach the events as virtual-key codes, shift masks and character codes; a handler's
// 0 drops the key; mouse positions arrive in twips.
#include "ActiveWindowFixture.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/runtime/Screen.h"
#include <QLineEdit>
#include <QPushButton>
#include <QInputMethodEvent>
#include <functional>
#include <set>
#include <memory>

using namespace editors;

namespace {

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int16_t keyCode;
    int16_t shift;
    int16_t keyAscii; // 0: the key types nothing
};

class EditorKeysTest : public ActiveWindowFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKeysTest, KeyEventsCarryWindowsCodes)
{
    const KeyCase c = GetParam();
    TextBox box(window.get());
    placed(box).setFocus();
    std::vector<std::pair<int16_t, int16_t>> downs, ups;
    std::vector<int16_t> presses;
    // The modifier keys go down and up as keys of their own (16 Shift, 17 Ctrl, 18 Alt).
    const auto isModifier = [](int16_t k) { return k >= 16 && k <= 18; };
    box.events.KeyDown = [&](int16_t& k, int16_t& s) { if (!isModifier(k)) downs.emplace_back(k, s); };
    box.events.KeyUp = [&](int16_t& k, int16_t& s) { if (!isModifier(k)) ups.emplace_back(k, s); };
    box.events.KeyPress = [&](int16_t& a) { presses.push_back(a); };

    QTest::keyClick(box.widget(), c.key, c.modifiers);

    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(c.keyCode, c.shift));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].first, c.keyCode);
    if (c.keyAscii)
        EXPECT_EQ(presses, std::vector<int16_t>{c.keyAscii});
    else
        EXPECT_TRUE(presses.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EditorKeysTest,
                         ::testing::Values(KeyCase{Qt::Key_Return, Qt::NoModifier, 13, 0, 13},
                                           KeyCase{Qt::Key_Escape, Qt::NoModifier, 27, 0, 27},
                                           KeyCase{Qt::Key_Backspace, Qt::NoModifier, 8, 0, 8},
                                           KeyCase{Qt::Key_A, Qt::NoModifier, 65, 0, 'a'},
                                           KeyCase{Qt::Key_Left, Qt::ShiftModifier, 37, 1, 0},
                                           KeyCase{Qt::Key_Down, Qt::ControlModifier, 40, 2, 0},
                                           KeyCase{Qt::Key_F2, Qt::AltModifier, 113, 4, 0}));

// Every editor kind, made on a parent, with its events.
struct EditorKind {
    const char* name;
    std::function<std::unique_ptr<EditorBase>(QWidget*, EditorEvents*&)> make;
};

std::vector<EditorKind> editorKinds()
{
    const auto kind = [](const char* name, auto configure) {
        return EditorKind{name, [configure](QWidget* parent, EditorEvents*& events) -> std::unique_ptr<EditorBase> {
                              auto editor = configure(parent);
                              events = &editor->events;
                              return editor;
                          }};
    };
    return {
        kind("text box", [](QWidget* p) { return std::make_unique<TextBox>(p); }),
        kind("rich text box", [](QWidget* p) { return std::make_unique<RichTextBox>(p); }),
        kind("masked edit", [](QWidget* p) { return std::make_unique<MaskedEdit>(p); }),
        kind("masked edit with a mask",
             [](QWidget* p) {
                 auto edit = std::make_unique<MaskedEdit>(p);
                 edit->setMask(QStringLiteral("&&&&&&&(&)"));
                 return edit;
             }),
        kind("combo box", [](QWidget* p) { return std::make_unique<ComboBox>(p); }),
        kind("list box", [](QWidget* p) { return std::make_unique<ListBox>(p); }),
        kind("check box", [](QWidget* p) { return std::make_unique<CheckBox>(p); }),
        kind("command button", [](QWidget* p) { return std::make_unique<CommandButton>(p); }),
        kind("date picker", [](QWidget* p) { return std::make_unique<DatePicker>(p); }),
    };
}

class EditorKeyDropTest : public ActiveWindowFixture {};

// A key without a key code of its own (a letter beyond the US layout, a character outside the
// Basic Multilingual Plane) raises no KeyDown, so that a handler cannot take it for a key it
// knows; the character it types raises KeyPress, and its release the key-up of 231, so that an
// owner reading the text at key-up hears of it. A held key tells its key-up once, at the end; a
// key without a code that types nothing tells none. Every editor kind alike.
TEST_F(EditorKeyDropTest, AKeyWithoutACodeThatTypesEndsWithTheKeyUpOf231)
{
    const struct {
        Qt::Key key;
        QString text;
        bool held; // auto-repeated while held down
        std::vector<int16_t> ups;
        int16_t keyAscii; // 0: no KeyPress
    } keys[] = {
        {Qt::Key_Eacute, QStringLiteral("\u00e9"), false, {231}, 0xe9},
        {Qt::Key_Adiaeresis, QStringLiteral("\u00e4"), true, {231}, 0xe4},
        {Qt::Key_unknown, QStringLiteral("\U0001F600"), false, {231}, int16_t(0xd83d)},
        {Qt::Key_unknown, QStringLiteral("\uac00"), true, {231}, int16_t(0xac00)},
        {Qt::Key_unknown, QString(), false, {}, 0},
        {Qt::Key_LaunchMail, QString(), false, {}, 0},
    };
    for (const EditorKind& k : editorKinds())
        for (const auto& key : keys) {
            SCOPED_TRACE(testing::Message() << k.name << ", key " << key.key << " \"" << key.text.toStdString() << "\"");
            EditorEvents* events = nullptr;
            auto editor = k.make(window.get(), events);
            placed(*editor).setFocus();
            ASSERT_EQ(QApplication::focusWidget(), editor->widget());
            std::vector<int16_t> downs, ups, presses;
            events->KeyDown = [&](int16_t& c, int16_t&) { downs.push_back(c); };
            events->KeyUp = [&](int16_t& c, int16_t&) { ups.push_back(c); };
            events->KeyPress = [&](int16_t& a) { presses.push_back(a); };
            QWidget* focus = QApplication::focusWidget();
            QTest::sendKeyEvent(QTest::Press, focus, key.key, key.text, Qt::NoModifier);
            if (key.held) {
                QKeyEvent repeatUp(QEvent::KeyRelease, key.key, Qt::NoModifier, key.text, true);
                QApplication::sendEvent(focus, &repeatUp);
                QKeyEvent repeatDown(QEvent::KeyPress, key.key, Qt::NoModifier, key.text, true);
                QApplication::sendEvent(focus, &repeatDown);
            }
            QTest::sendKeyEvent(QTest::Release, focus, key.key, key.text, Qt::NoModifier);
            EXPECT_TRUE(downs.empty());
            EXPECT_EQ(ups, key.ups);
            if (key.keyAscii)
                EXPECT_EQ(presses, std::vector<int16_t>(key.held ? 2 : 1, key.keyAscii));
            else
                EXPECT_TRUE(presses.empty());
        }
}



// An input method's edit ends with the key-up of the key it took (229), once the widget has
// taken it, in every editor kind that takes input methods; composing raises none, and a widget
// that takes no input method tells nothing.
TEST_F(EditorKeyDropTest, AnInputMethodsEditEndsWithTheKeyUpOf229)
{
    const std::set<std::string> takeInputMethods = {"text box", "rich text box", "masked edit", "masked edit with a mask",
                                                    "combo box", "date picker"};
    for (const EditorKind& k : editorKinds()) {
        SCOPED_TRACE(k.name);
        EditorEvents* events = nullptr;
        auto editor = k.make(window.get(), events);
        placed(*editor).setFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor->widget());
        // A line edit holds the committed text by the time its key-up is told.
        auto* line = qobject_cast<QLineEdit*>(focus);
        std::vector<int16_t> ups;
        QString textAtKeyUp;
        events->KeyUp = [&](int16_t& c, int16_t&) {
            ups.push_back(c);
            if (line)
                textAtKeyUp = line->text();
        };
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(focus, &composing);
        EXPECT_TRUE(ups.empty());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("7"));
        QApplication::sendEvent(focus, &commit);
        const bool takes = takeInputMethods.count(k.name) != 0;
        EXPECT_EQ(ups, takes ? std::vector<int16_t>{229} : std::vector<int16_t>{});
        if (line) {
            EXPECT_TRUE(textAtKeyUp.startsWith(QLatin1Char('7'))) << textAtKeyUp.toStdString();
        }
    }
}

// An Alt command (Alt with a key that would type) raises its KeyDown and KeyUp, and nothing
// else: it types nothing and the widget does not act on it (a check box ticking at Space, a
// button pressing itself, a list jumping to an item), in every editor kind.
TEST_F(EditorKeyDropTest, AnAltCommandNeitherTypesNorActs)
{
    for (const EditorKind& k : editorKinds()) {
        SCOPED_TRACE(k.name);
        EditorEvents* events = nullptr;
        auto editor = k.make(window.get(), events);
        if (auto* list = dynamic_cast<ListBox*>(editor.get()))
            for (const char* item : {"Senior", "General", "Junior"})
                list->addItem(QString::fromLatin1(item));
        placed(*editor).setFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor->widget());
        QStringList heard;
        events->KeyDown = [&](int16_t& c, int16_t& s) { if (c != 18) heard << QStringLiteral("KeyDown %1 %2").arg(c).arg(s); };
        events->KeyUp = [&](int16_t& c, int16_t& s) { if (c != 18) heard << QStringLiteral("KeyUp %1 %2").arg(c).arg(s); };
        events->KeyPress = [&](int16_t& a) { heard << QStringLiteral("KeyPress %1").arg(a); };
        events->Click = [&] { heard << QStringLiteral("Click"); };
        events->Change = [&] { heard << QStringLiteral("Change"); };
        QTest::keyClick(focus, Qt::Key_Space, Qt::AltModifier);
        QTest::keyClick(focus, Qt::Key_J, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(heard, (QStringList{"KeyDown 32 4", "KeyUp 32 4", "KeyDown 74 4", "KeyUp 74 4"}));
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
}

TEST_F(EditorKeyDropTest, ZeroKeyCodeOrKeyAsciiDropsTheKey)
{
    TextBox box(window.get());
    placed(box).setFocus();
    int presses = 0;
    box.events.KeyDown = [](int16_t& k, int16_t&) { if (k == 'X') k = 0; };
    box.events.KeyPress = [&](int16_t& a) { ++presses; if (a == 'y') a = 0; };

    QTest::keyClicks(box.widget(), QStringLiteral("xyz"));

    EXPECT_EQ(box.text(), QStringLiteral("z"));
    EXPECT_EQ(presses, 2); // no key press for the key whose key down was dropped
}

TEST_F(EditorKeyDropTest, ReplacedKeyAsciiTypesTheNewCharacter)
{
    TextBox box(window.get());
    placed(box).setFocus();
    box.events.KeyPress = [](int16_t& a) { if (a >= 'a' && a <= 'z') a = int16_t(a - 32); };
    QTest::keyClicks(box.widget(), QStringLiteral("ab1"));
    EXPECT_EQ(box.text(), QStringLiteral("AB1"));
}

TEST_F(EditorKeyDropTest, EnterAndSpacePressTheButtonOnceUnlessDropped)
{
    CommandButton button(window.get());
    placed(button).setFocus();
    int clicks = 0;
    bool drop = false;
    button.events.Click = [&] { ++clicks; };
    button.events.KeyDown = [&](int16_t& k, int16_t&) { if (drop) k = 0; };

    QTest::keyClick(button.widget(), Qt::Key_Return);
    QTest::keyClick(button.widget(), Qt::Key_Space);
    QTest::keyClick(button.widget(), Qt::Key_A);
    EXPECT_EQ(clicks, 2);

    drop = true;
    QTest::keyClick(button.widget(), Qt::Key_Return);
    QTest::keyClick(button.widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

// Arrow keys on a button report their key down and leave the focus where it is, also with a
// push button beside it that Qt would hand the focus to.
TEST_F(EditorKeyDropTest, ArrowKeysOnTheButtonKeepTheFocus)
{
    CommandButton button(window.get());
    auto* neighbour = new QPushButton(QStringLiteral("Add"), window.get());
    neighbour->setGeometry(0, 200, 80, 30);
    neighbour->show();
    placed(button).setFocus();
    int clicks = 0, neighbourClicks = 0;
    std::vector<int16_t> downs;
    button.events.Click = [&] { ++clicks; };
    button.events.KeyDown = [&](int16_t& k, int16_t&) { downs.push_back(k); };
    QObject::connect(neighbour, &QPushButton::clicked, [&] { ++neighbourClicks; });

    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        downs.clear();
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(downs.size(), 1u);
        EXPECT_TRUE(button.hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(neighbourClicks, 0);
}

TEST_F(EditorKeyDropTest, MouseEventsArriveInTwipsWithButtonAndShift)
{
    CheckBox check(window.get());
    placed(check);
    std::vector<std::tuple<char, int16_t, int16_t, float, float>> seen;
    check.events.MouseDown = [&](int16_t& b, int16_t& s, float& x, float& y) { seen.emplace_back('D', b, s, x, y); };
    check.events.MouseUp = [&](int16_t& b, int16_t& s, float& x, float& y) { seen.emplace_back('U', b, s, x, y); };

    QTest::mousePress(check.widget(), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 6));
    QTest::mouseRelease(check.widget(), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 6));

    const float x = float(runtime::twipsFromPixelsX(4)), y = float(runtime::twipsFromPixelsY(6));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_tuple('D', int16_t(2), int16_t(1), x, y));
    EXPECT_EQ(seen[1], std::make_tuple('U', int16_t(2), int16_t(1), x, y));
}

} // namespace
