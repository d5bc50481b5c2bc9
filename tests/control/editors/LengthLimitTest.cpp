// The editors with a maximum length take what the user types, pastes, drops or commits through
// an input method up to the limit, in whole characters, and cut the rest off its end: nothing
// longer than the limit and no broken character reaches the cell. The limit counts the units of
// Text (two for a character outside the Basic Multilingual Plane, two for a line break of the rich
// text box). A text the program set longer stays whole, the user cannot lengthen it, and undo
// gives it back.
#include "EditorGridFixture.h"
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>

namespace editortest {
namespace {

// Tabloom's editor kinds with a length, and a column to leave them for.
constexpr int32_t kName = 1;   // text box, FieldLength 30
constexpr int32_t kRemark = 2; // rich text box, FieldLength 255
constexpr int32_t kCode = 3;   // masked edit with the display format ">", FieldLength 8
constexpr int32_t kHkid = 4;   // masked edit with the mask "&&&&&&&(&)": 8 entries
constexpr int32_t kOther = 5;

QString digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(char('0' + i % 10));
    return text;
}

// Every Qt warning while it lives, such as a text cursor set beyond its document.
class WarningLog {
public:
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            lines().append(message);
    }
    QtMessageHandler previous_;
};

class LengthLimitTest : public EditorGridTest {
protected:
    enum class Way { Typed, Pasted, Dropped, Committed };

    // How one piece of input reaches the editor.
    struct Input {
        Way way;
        QString text;
        bool atEnd = false;    // the caret goes to the end first (after entry it stands at the start)
        int replaces = 0;      // a commit replaces this many characters before the caret
        bool placesCaret = false; // a commit also places the caret at the start of the line
        QString format = {};   // the one format a paste or drop offers; plain text when empty
    };

    void SetUp() override
    {
        EditorGridTest::SetUp();
        buildColumns({{.name = "Name", .type = fcTextBox, .length = 30},
                      {.name = "Remark", .type = fcRichTextBox, .length = 255},
                      {.name = "Code", .type = fcMaskedEditBox, .setting = ">", .length = 8},
                      {.name = "HKID", .type = fcMaskedEditBox, .setting = "&&&&&&&(&)", .useMask = true},
                      {.name = "Other", .type = fcTextBox}});
        giveRows(kDataRows);
        for (int32_t c = 0; c <= kOther; ++c)
            grid->put(dispid::ColWidth, {Variant(c), Variant(1500.0f)});
    }

    // The user's input reaches the focused editor as keys, Ctrl+V, a drag dropped at the end of
    // its text or an input method's commit.
    void input(const Input& in)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        ASSERT_EQ(focus, editorWidget());
        if (in.atEnd)
            QTest::keyClick(focus, Qt::Key_End, qobject_cast<QLineEdit*>(focus) ? Qt::NoModifier : Qt::ControlModifier);
        const auto offered = [&] {
            auto* mime = new QMimeData;
            if (in.format.isEmpty())
                mime->setText(in.text);
            else
                mime->setData(in.format, in.text.toUtf8());
            return mime;
        };
        switch (in.way) {
        case Way::Typed:
            // One key for each character; one outside Latin-1 as the keyboard layout gives it.
            for (qsizetype i = 0; i < in.text.size(); ++i) {
                const qsizetype units = in.text.at(i).isHighSurrogate() ? 2 : 1;
                const QString key = in.text.mid(i, units);
                if (key.front().unicode() < 0x100)
                    QTest::keyClick(focus, key.front().toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, key, Qt::NoModifier);
                i += units - 1;
            }
            break;
        case Way::Pasted:
            QApplication::clipboard()->setMimeData(offered());
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::Dropped: {
            auto* scrollArea = qobject_cast<QAbstractScrollArea*>(focus);
            QWidget* target = scrollArea ? scrollArea->viewport() : focus;
            const QPointF end(target->width() - 2, target->height() - 2);
            std::unique_ptr<QMimeData> mime(offered());
            QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(end.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(end, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            break;
        }
        case Way::Committed: {
            QList<QInputMethodEvent::Attribute> attributes;
            if (in.placesCaret)
                attributes.append({QInputMethodEvent::Selection, 0, 0});
            QInputMethodEvent commit(QString(), attributes);
            commit.setCommitString(in.text, -in.replaces, in.replaces);
            QApplication::sendEvent(focus, &commit);
            break;
        }
        }
    }

    QString editorText() const
    {
        if (auto* line = qobject_cast<QLineEdit*>(editorWidget()))
            return line->text();
        if (auto* rich = qobject_cast<QTextEdit*>(editorWidget()))
            return rich->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return QStringLiteral("(no text editor)");
    }
};

const char* wayName(int way)
{
    static const char* const names[] = {"typed", "pasted", "dropped", "committed"};
    return names[way];
}

TEST_F(LengthLimitTest, TypedPastedDroppedAndCommittedTextIsCutAtTheLimit)
{
    struct Case {
        int32_t col;
        Way way;
        QString initial;
        QString inserted;
        QString cell;         // what the cell holds afterwards
        QString editor = {};  // what the editor shows, when it is not the cell's text
        bool atEnd = false;
        int replaces = 0;
        bool placesCaret = false;
        QString format = {};
    };
    constexpr std::pair<int32_t, int> kLimits[] = {{kName, 30}, {kRemark, 255}, {kCode, 8}};
    // A masked editor writes its value at the key-up of a key that edits, so a drop changes what
    // it shows and not the cell; an input method's commit ends with a key-up of its own.
    const auto keyless = [](int32_t col, Way way) { return col == kCode && way == Way::Dropped; };
    std::vector<Case> cases;
    // Shorter than, exactly and longer than the limit, into an empty cell.
    for (const auto& [col, limit] : kLimits)
        for (const Way way : {Way::Typed, Way::Pasted, Way::Dropped, Way::Committed})
            for (const int length : {limit - 1, limit, limit + 45})
                if (col != kCode || way != Way::Dropped)
                    cases.push_back({col, way, {}, digits(length), keyless(col, way) ? QString() : digits(std::min(length, limit)),
                                     digits(std::min(length, limit))});
    // What is in the cell takes its room: the caret stands at its start after entry.
    for (const int32_t col : {kName, kRemark})
        for (const Way way : {Way::Pasted, Way::Dropped, Way::Committed})
            cases.push_back({col, way, QStringLiteral("abc"), digits(300),
                             way != Way::Dropped ? digits(col == kName ? 27 : 252) + QStringLiteral("abc")
                                                 : QStringLiteral("abc") + digits(col == kName ? 27 : 252)});
    // A character outside the Basic Multilingual Plane takes two units and goes whole or not at
    // all, however it comes in: Ctrl+V of one into a Name of 29 characters changes nothing.
    const QString grin = QStringLiteral("\U0001F600");
    for (const auto& [col, limit] : kLimits)
        for (const Way way : {Way::Typed, Way::Pasted, Way::Dropped, Way::Committed}) {
            if (col == kCode && way == Way::Dropped)
                continue; // a masked editor takes no drop (its own rows below)
            for (const auto& [inserted, expected] : {std::pair{digits(limit - 1) + grin, digits(limit - 1)},
                                                     std::pair{digits(limit - 2) + grin + grin, digits(limit - 2) + grin}})
                cases.push_back({col, way, {}, inserted, keyless(col, way) ? QString() : expected, expected});
            if (way != Way::Dropped)
                cases.push_back({col, way, digits(limit - 1), grin, digits(limit - 1), {}, true});
        }
    // Whatever the script beside it: Qt's grapheme boundaries fall inside a pair when the text
    // also holds Thai (or Devanagari, whose shaping the test fonts lack), and the cut still takes
    // the pair whole or not at all.
    for (const auto& [col, limit] : kLimits)
        for (const Way way : {Way::Typed, Way::Pasted, Way::Dropped, Way::Committed})
            if (col != kCode || way != Way::Dropped) {
                const QString kept = digits(limit - 2) + QStringLiteral("\u0e01");
                cases.push_back({col, way, {}, kept + grin, keyless(col, way) ? QString() : kept, kept});
            }
    // A character with a combining mark is whole with its mark.
    const QString accented = QStringLiteral("e\u0301");
    for (const int32_t col : {kName, kRemark})
        for (const Way way : {Way::Pasted, Way::Dropped, Way::Committed}) {
            const int limit = col == kName ? 30 : 255;
            cases.push_back({col, way, {}, digits(limit - 3) + accented + accented, digits(limit - 3) + accented});
        }
    // An input method's commit takes the place of what it replaces, a character split by the
    // replacement goes whole, and a caret it places does not widen the limit.
    for (const auto& [col, limit] : kLimits) {
        const QString start = digits(limit - 5);
        const QString split = digits(limit - 2) + grin;
        const struct {
            QString initial, committed, shown;
            int replaces;
            bool placesCaret;
        } commits[] = {
            {start + QStringLiteral("abcde"), QStringLiteral("CDE"), start + QStringLiteral("abCDE"), 3, false},
            {start + QStringLiteral("abc"), QStringLiteral("defgh"), start + QStringLiteral("abcde"), 0, true},
            {split, QStringLiteral("x"), digits(limit - 2) + QStringLiteral("x"), 1, false},
        };
        for (const auto& m : commits)
            // The masked column's display format ">" writes the cell in capitals.
            cases.push_back({col, Way::Committed, m.initial, m.committed, col == kCode ? m.shown.toUpper() : m.shown,
                             m.shown, true, m.replaces, m.placesCaret});
    }
    // Text counts its line breaks as CR LF whatever character brought them, and a paste or drop
    // of any format is plain text that fits: a line separator is CR LF too, markdown or HTML
    // give the text they show. A line edit takes plain text only.
    QString breaks;
    for (int i = 0; i < 127; ++i)
        breaks += QStringLiteral("\r\n");
    for (const Way way : {Way::Pasted, Way::Dropped, Way::Committed})
        cases.push_back({kRemark, way, {}, QString(200, QChar::LineSeparator), breaks});
    for (const Way way : {Way::Pasted, Way::Dropped}) {
        cases.push_back({kRemark, way, {}, digits(300), digits(255), {}, false, 0, false, QStringLiteral("text/markdown")});
        cases.push_back({kRemark, way, {}, QStringLiteral("<p><img src=\"none.png\">%1</p>").arg(digits(300)), digits(255), {}, false, 0, false,
                         QStringLiteral("text/html")});
        cases.push_back({kName, way, {}, digits(300), QString(), {}, false, 0, false, QStringLiteral("text/markdown")});
    }
    // A line break is the two characters CR LF and goes whole or not at all.
    cases.push_back({kRemark, Way::Pasted, {}, digits(254) + QStringLiteral("\r\nxyz"), digits(254)});
    cases.push_back({kRemark, Way::Pasted, {}, digits(253) + QStringLiteral("\r\nxyz"), digits(253) + QStringLiteral("\r\n")});
    // A cell that the program made longer than the limit is kept, and not lengthened.
    for (const int32_t col : {kName, kRemark})
        for (const Way way : {Way::Typed, Way::Pasted, Way::Dropped})
            cases.push_back({col, way, digits(300), QStringLiteral("xyz"), digits(300)});
    // A masked editor writes its value at the key-up of a key that edits, so it takes no drop,
    // with or without a mask; the mask takes as many entries as it has places.
    cases.push_back({kCode, Way::Dropped, {}, digits(30), QString()});
    cases.push_back({kHkid, Way::Typed, {}, digits(7), QStringLiteral("0123456( )"), QStringLiteral("0123456(_)")});
    for (const Way way : {Way::Typed, Way::Pasted})
        for (const int length : {8, 30})
            cases.push_back({kHkid, way, {}, digits(length), QStringLiteral("0123456(7)")});
    cases.push_back({kHkid, Way::Dropped, {}, digits(30), QString(), QStringLiteral("_______(_)")});
    // A place of the mask holds one UTF-16 unit: no place takes a character outside the Basic
    // Multilingual Plane, nor half of one, however it comes in. A paste or commit stops there;
    // the keys typed after it are keys of their own.
    for (const Way way : {Way::Typed, Way::Pasted, Way::Committed})
        cases.push_back({kHkid, way, {}, QStringLiteral("123") + grin + QStringLiteral("45"),
                         way == Way::Typed ? QStringLiteral("12345  ( )") : QStringLiteral("123    ( )"),
                         way == Way::Typed ? QStringLiteral("12345__(_)") : QStringLiteral("123____(_)")});

    WarningLog warnings;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << ", " << wayName(int(c.way)) << " "
                                        << c.inserted.size() << " characters into " << c.initial.size());
        enter(1, kOther);
        enter(1, c.col, c.initial);
        ASSERT_NO_FATAL_FAILURE(input({c.way, c.inserted, c.atEnd, c.replaces, c.placesCaret, c.format}));
        EXPECT_EQ(editorText(), c.editor.isNull() ? c.cell : c.editor);
        EXPECT_EQ(grid->get(dispid::TextMatrix, {Variant(int32_t(1)), Variant(c.col)}).toString(), c.cell);
    }
    EXPECT_TRUE(WarningLog::lines().isEmpty()) << WarningLog::lines().join(QLatin1Char('\n')).toStdString();
}

// A typed character reaches a masked cell at its key-up, whether or not its key has a key code
// of its own (a letter beyond the US layout, a character outside the Basic Multilingual Plane),
// and stays there when it is the last key before the user leaves the cell. A place of a mask
// holds one UTF-16 unit, so a mask takes no character outside the Basic Multilingual Plane.
TEST_F(LengthLimitTest, EveryTypedCharacterReachesAMaskedCellAtItsKeyUp)
{
    const QString grin = QStringLiteral("\U0001F600");
    const struct {
        Qt::Key key;
        QString typed;
        QString code; // the cell of the column with the display format ">"
        QString hkid; // the cell of the column with the mask "&&&&&&&(&)"
        QString hkidShown;
    } cases[] = {
        {Qt::Key_A, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a      ( )"), QStringLiteral("a______(_)")},
        {Qt::Key_Eacute, QStringLiteral("\u00e9"), QStringLiteral("\u00c9"), QStringLiteral("\u00e9      ( )"),
         QStringLiteral("\u00e9______(_)")},
        {Qt::Key_Adiaeresis, QStringLiteral("\u00e4"), QStringLiteral("\u00c4"), QStringLiteral("\u00e4      ( )"),
         QStringLiteral("\u00e4______(_)")},
        {Qt::Key_unknown, QStringLiteral("\uac00"), QStringLiteral("\uac00"), QStringLiteral("\uac00      ( )"),
         QStringLiteral("\uac00______(_)")},
        {Qt::Key_unknown, grin, grin, QString(), QStringLiteral("_______(_)")},
    };
    const std::pair<const char*, Qt::Key> leaves[] = {{"Enter", Qt::Key_Return}, {"Down", Qt::Key_Down}};
    for (const auto& c : cases)
        for (const int32_t col : {kCode, kHkid})
            for (const auto& [leaveName, leave] : leaves) {
                SCOPED_TRACE(testing::Message() << "column " << col << ", " << c.typed.toStdString() << ", left by " << leaveName);
                enter(1, kOther);
                enter(1, col, QString());
                QWidget* focus = QApplication::focusWidget();
                ASSERT_EQ(focus, editorWidget());
                QTest::sendKeyEvent(QTest::Click, focus, c.key, c.typed, Qt::NoModifier);
                const QString expected = col == kCode ? c.code : c.hkid;
                EXPECT_EQ(editorText().toStdString(), (col == kCode ? c.typed : c.hkidShown).toStdString());
                EXPECT_EQ(grid->get(dispid::TextMatrix, {Variant(int32_t(1)), Variant(col)}).toString().toStdString(),
                          expected.toStdString());
                QTest::keyClick(focus, leave);
                ASSERT_FALSE(g().m_CurrentRow == 1 && g().m_CurrentCol == col); // the cell was left
                EXPECT_EQ(grid->get(dispid::TextMatrix, {Variant(int32_t(1)), Variant(col)}).toString().toStdString(),
                          expected.toStdString());
            }
}

// Ctrl+Enter adds a line break at the end of a rich text only where the limit has room for both
// its characters.
TEST_F(LengthLimitTest, CtrlEnterAddsALineBreakOnlyWithinTheLimit)
{
    for (const auto& [initial, after] : {std::pair{digits(253), digits(253) + QStringLiteral("\r\n")},
                                         std::pair{digits(254), digits(254)}, std::pair{digits(300), digits(300)}}) {
        SCOPED_TRACE(initial.size());
        enter(1, kOther);
        enter(1, kRemark, initial);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), editorWidget()); // the editor stays
        EXPECT_EQ(editorText(), after);
        EXPECT_EQ(grid->get(dispid::TextMatrix, {Variant(int32_t(1)), Variant(kRemark)}).toString(), after);
    }
}

// Undo and redo give back the texts the editor held: a text the program set longer than the
// limit, emptied by the user, comes back whole; what a fitted paste replaced comes back as it was.
TEST_F(LengthLimitTest, UndoAndRedoGiveBackTheTextsTheEditorHeld)
{
    using Step = std::pair<QKeySequence, QString>; // a key and the editor's text after it
    const QKeySequence selectAll(QKeySequence::SelectAll), undo(QKeySequence::Undo), redo(QKeySequence::Redo),
        paste(QKeySequence::Paste), del(Qt::Key_Delete);
    struct Case {
        int32_t col;
        QString initial;
        std::vector<Step> steps;
    };
    const QString grin = QStringLiteral("\U0001F600");
    std::vector<Case> cases;
    for (const int32_t col : {kName, kRemark, kCode})
        cases.push_back({col, digits(40), {{selectAll, digits(40)}, {del, {}}, {undo, digits(40)}, {redo, {}}, {undo, digits(40)}}});
    // A paste that fitted whole into a longer text: the longer text before it comes back.
    for (const int32_t col : {kName, kRemark})
        cases.push_back({col, digits(300), {{selectAll, digits(300)}, {paste, grin}, {undo, digits(300)}, {redo, grin}}});
    // A paste that was cut: the text before it comes back, and redo gives the cut text again.
    for (const auto& [col, limit] : {std::pair{kName, 30}, std::pair{kRemark, 255}, std::pair{kCode, 8}}) {
        const QString cut = digits(limit - 3) + QStringLiteral("abc");
        cases.push_back({col, QStringLiteral("abc"), {{paste, cut}, {undo, QStringLiteral("abc")}, {redo, cut}, {undo, QStringLiteral("abc")}}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " holding " << c.initial.size() << " characters");
        QApplication::clipboard()->setText(c.initial.size() == 300 ? grin : digits(300));
        enter(1, kOther);
        enter(1, c.col, c.initial);
        for (const auto& [keys, shown] : c.steps) {
            SCOPED_TRACE(keys.toString().toStdString());
            QTest::keySequence(QApplication::focusWidget(), keys);
            EXPECT_EQ(editorText(), shown);
            if (c.col != kCode) { // a masked editor writes its cell at the key-up of a key that edits
                EXPECT_EQ(grid->get(dispid::TextMatrix, {Variant(int32_t(1)), Variant(c.col)}).toString(), shown);
            }
        }
    }
}

} // namespace
} // namespace editortest
