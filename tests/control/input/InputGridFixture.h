#pragma once
// The demo's ten columns on a shown, active form beside a plain text box, three data rows
// added through the host interface. Everything goes as a person or a host does it: host
// calls by member id, and Qt mouse and key events sent to the widget under the pointer or
// to the focused widget of the active window.
#include "tests/control/support/DemoColumns.h"
#include "tests/control/support/GridHost.h"
#include "platform/forms/PropertyBag.h"
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace inputtest {

using automation::Args;
using automation::DispId;
using automation::Variant;
using namespace HalvernGridCtl;

// The demo's editor columns.
enum Column : int32_t {
    kButton = 1,
    kText = 2,
    kDate = 3,
    kMasked = 4,
    kCombo = 5,
    kList = 6,
    kCheck = 7,
    kRich = 8,
    kNil = 9,
    kPhone = 10,
};
constexpr int32_t kDataRows = 3;

struct EditorKind {
    const char* name;
    int32_t col;
    bool mouseEvents; // the control passes the editor's mouse events on to the host
};
// Every editor kind, one column each.
const std::vector<EditorKind>& editorKinds();

class InputGridTest : public hosttest::GridHostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host calls.
    Variant get(DispId id, Args args = {}) { return grid->get(id, std::move(args)); }
    void put(DispId id, Args args) { grid->put(id, std::move(args)); }
    int32_t row() { return get(dispid::Row).toLong(); }
    int32_t col() { return get(dispid::Col).toLong(); }
    QString cell(int32_t r, int32_t c) { return get(dispid::TextMatrix, {Variant(r), Variant(c)}).toString(); }
    void setCell(int32_t r, int32_t c, const QString& text) { put(dispid::TextMatrix, {Variant(r), Variant(c), Variant(text)}); }
    // The host moves the cursor, column first as the demo does.
    void hostMoveTo(int32_t r, int32_t c);

    // Widgets as the user sees them.
    QWidget* surface() const;
    QWidget* gridView() const;    // the inner grid's scroll area
    QWidget* gridViewport() const;
    static QWidget* focused();
    // The contained control that holds the focus (its outermost widget under the surface).
    QWidget* focusedEditor() const;
    bool focusOnGrid() const { return focused() == gridView(); }
    bool focusInsideControl() const;

    // Mouse and keys.
    QPoint cellCentre(int32_t r, int32_t c); // in the viewport of the inner grid
    void clickCell(int32_t r, int32_t c);
    void clickTextBox();
    void parkPointer();
    void typeIntoFocus(const QString& text);
    void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The caret of the focused line or text edit.
    int caretOfFocus() const;

    // The grid's size and data rows; a derived fixture may change them before SetUp.
    double gridWidthTwips = 16000;
    double gridHeightTwips = 5000;
    int32_t dataRows = kDataRows;

    forms::PropertyBag bag;
    QPointer<QLineEdit> textBox; // a control of the form beside the grid
};

} // namespace inputtest
