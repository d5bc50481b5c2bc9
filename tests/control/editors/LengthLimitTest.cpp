// The editors with a maximum length take what the user types, pastes or drops up to the limit
// and cut the rest off its end: nothing longer than the limit reaches the cell. A text the
// program set longer stays whole and the user cannot lengthen it.
#include "EditorGridFixture.h"
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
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
    enum class Way { Typed, Pasted, Dropped };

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

    // The user's input reaches the focused editor as typing, Ctrl+V or a drag dropped at the
    // end of its text.
    void input(Way way, const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        ASSERT_EQ(focus, editorWidget());
        switch (way) {
        case Way::Typed:
            QTest::keyClicks(focus, text);
            break;
        case Way::Pasted:
            QApplication::clipboard()->setText(text);
            ASSERT_EQ(QApplication::clipboard()->text(), text);
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::Dropped: {
            auto* scrollArea = qobject_cast<QAbstractScrollArea*>(focus);
            QWidget* target = scrollArea ? scrollArea->viewport() : focus;
            const QPointF end(target->width() - 2, target->height() - 2);
            QMimeData mime;
            mime.setText(text);
            QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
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
    static const char* const names[] = {"typed", "pasted", "dropped"};
    return names[way];
}

TEST_F(LengthLimitTest, TypedPastedAndDroppedTextIsCutAtTheLimit)
{
    struct Case {
        int32_t col;
        Way way;
        QString initial;
        QString inserted;
        QString cell;         // what the cell holds afterwards
        QString editor = {};  // what the editor shows, when it is not the cell's text
    };
    std::vector<Case> cases;
    // Shorter than, exactly and longer than the limit, into an empty cell.
    for (const auto& [col, limit] : {std::pair{kName, 30}, std::pair{kRemark, 255}, std::pair{kCode, 8}})
        for (const Way way : {Way::Typed, Way::Pasted, Way::Dropped})
            for (const int length : {limit - 1, limit, limit + 45})
                if (col != kCode || way != Way::Dropped)
                    cases.push_back({col, way, {}, digits(length), digits(std::min(length, limit))});
    // What is in the cell takes its room: the caret stands at its start after entry.
    for (const int32_t col : {kName, kRemark})
        for (const Way way : {Way::Pasted, Way::Dropped})
            cases.push_back({col, way, QStringLiteral("abc"), digits(300),
                             way == Way::Pasted ? digits(col == kName ? 27 : 252) + QStringLiteral("abc")
                                                : QStringLiteral("abc") + digits(col == kName ? 27 : 252)});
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

    WarningLog warnings;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << ", " << wayName(int(c.way)) << " "
                                        << c.inserted.size() << " characters into " << c.initial.size());
        enter(1, kOther);
        enter(1, c.col, c.initial);
        ASSERT_NO_FATAL_FAILURE(input(c.way, c.inserted));
        EXPECT_EQ(editorText(), c.editor.isNull() ? c.cell : c.editor);
        EXPECT_EQ(grid->get(dispid::TextMatrix, {Variant(int32_t(1)), Variant(c.col)}).toString(), c.cell);
    }
    EXPECT_TRUE(WarningLog::lines().isEmpty()) << WarningLog::lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace editortest
