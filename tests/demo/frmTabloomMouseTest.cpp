// The demo under the mouse: with the staff table loaded, the pointer goes over the editor
// of every column in turn and over every widget inside it, as a user looking round does.
#include "demo/frmTabloom.h"
#include "tests/demo/DemoFixture.h"
#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace demotest;

namespace {

using MainFormMouseTest = DemoTest;

TEST_F(MainFormMouseTest, ThePointerOverEveryColumnsEditorEndsInNoCrash)
{
    auto form = std::make_unique<frmTabloom>(folder());
    form->Show();
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->cmdLoadData->click();
    ASSERT_EQ(boxes->count(), 0u);
    GridControl& grid = *form->hvgData;
    QWidget* surface = grid.site().control()->widget();

    int editorsSeen = 0;
    for (int32_t col = 1; col <= 10; ++col) {
        SCOPED_TRACE(col);
        grid.put(dispid::Col, {Variant(col)});
        grid.put(dispid::Row, {Variant(int32_t(2))});
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != surface)
            editor = editor->parentWidget();
        if (!editor || !editor->isVisible())
            continue;
        ++editorsSeen;
        std::vector<QPointer<QWidget>> targets{editor};
        for (QWidget* inner : editor->findChildren<QWidget*>())
            if (inner->isVisible() && !inner->isWindow())
                targets.emplace_back(inner);
        for (const QPointer<QWidget>& target : targets) {
            if (!target || !target->isVisible())
                continue;
            const QRect area = target->rect();
            for (const QPoint at : {area.center(), area.topLeft() + QPoint(1, 1), area.bottomRight() - QPoint(1, 1)})
                QTest::mouseMove(target, at);
        }
    }
    EXPECT_GE(editorsSeen, 8); // every kind but the plain column
    EXPECT_EQ(boxes->count(), 0u);
}

} // namespace
