// The font property page: listed by the class in the type library and the registry, offered by
// the sited control, shown in a host's property frame, and applying the user's choice through
// the control's Font member, so "Font" is marked changed for the property bag.
#include "tests/control/support/GridHost.h"
#include "control/shell/TypeLibrary.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/forms/FontPropertyPage.h"
#include "platform/forms/PropertyPage.h"
#include "tests/support/RaisedError.h"
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace HalvernGridCtl;
using namespace hosttest;

namespace {

class GridFontPageTest : public GridHostTest {
protected:
    automation::ComPtr<automation::Font> gridFont() const
    {
        return grid->get(dispid::Font).toObject().query<automation::Font>();
    }

    // The host's frame for the sited grid, shown and active so that input reaches it.
    std::unique_ptr<forms::PropertyFrame> showFrame()
    {
        auto frame = std::make_unique<forms::PropertyFrame>(grid->site().object());
        frame->show();
        QApplication::setActiveWindow(frame.get());
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        return frame;
    }

    static forms::FontPropertyPage* fontPage(const forms::PropertyFrame& frame)
    {
        return dynamic_cast<forms::FontPropertyPage*>(frame.page(0));
    }

    // Clicks a check box on its box (the widget stretches wider than its caption).
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Types a new size into the size box as a user does: select all, type, Tab to the next field
    // (Enter would press the frame's OK button).
    static void typeSize(forms::FontPropertyPage& page, const QString& size)
    {
        QDoubleSpinBox* box = page.sizeBox();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, size);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(GridFontPageTest, TheStandardFontPageIsListedByTheClassTheRegistryAndTheControl)
{
    const QStringList expected{QStringLiteral("StandardFont")};
    EXPECT_EQ(gridClass().propertyPages, expected);
    EXPECT_TRUE(automation::describe(typeLibrary()).contains(QStringLiteral("propertypage \"StandardFont\"")));
    const std::optional<automation::ClassEntry> entry = automation::ClassRegistry().findClass(classId());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->propertyPages, expected);

    const auto pages = grid->site().object().query<forms::PropertyPages>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->pageNames(), expected);
    EXPECT_EQ(pages->createPage(QStringLiteral("NoSuchPage"), nullptr), nullptr);
    EXPECT_EQ(pages.query<automation::Unknown>(), grid->site().object());
}

TEST_F(GridFontPageTest, PickingAFontOnThePageSetsTheControlsFontAndMarksItChanged)
{
    automation::ComPtr<automation::Font> start = automation::Font::create(QStringLiteral("DejaVu Sans"), 9.75);
    grid->putRef(dispid::Font, {Variant(start.get())});
    grid->object().clearChangedProperties();

    const std::unique_ptr<forms::PropertyFrame> frame = showFrame();
    ASSERT_EQ(frame->pageCount(), 1);
    forms::FontPropertyPage* page = fontPage(*frame);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->sizeBox()->value(), 9.75);
    EXPECT_FALSE(page->boldBox()->isChecked());
    EXPECT_FALSE(frame->applyButton()->isEnabled());

    clickBox(page->boldBox());
    clickBox(page->italicBox());
    EXPECT_TRUE(page->boldBox()->isChecked());
    EXPECT_TRUE(page->italicBox()->isChecked());
    typeSize(*page, QStringLiteral("14"));
    EXPECT_TRUE(page->isDirty());
    ASSERT_TRUE(frame->applyButton()->isEnabled());
    // Nothing reaches the control before the user applies.
    EXPECT_FALSE(gridFont()->bold());
    EXPECT_TRUE(grid->object().changedProperties().isEmpty());

    QTest::mouseClick(frame->applyButton(), Qt::LeftButton);

    const automation::ComPtr<automation::Font> now = gridFont();
    EXPECT_TRUE(now->bold());
    EXPECT_TRUE(now->italic());
    EXPECT_DOUBLE_EQ(now->size(), 14);
    EXPECT_EQ(now->name(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(now.get() == start.get()); // a new font object, set through the Font member
    EXPECT_FALSE(start->bold());
    EXPECT_TRUE(grid->object().changedProperties().contains(QStringLiteral("Font")));
    EXPECT_FALSE(page->isDirty());
    EXPECT_FALSE(frame->applyButton()->isEnabled());
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);

    // The stored property bag takes the chosen font.
    forms::PropertyBag bag;
    grid->site().save(bag);
    EXPECT_TRUE(bag.readFont(QStringLiteral("Font"), nullptr)->bold());
}

TEST_F(GridFontPageTest, CancelLeavesTheControlsFontAlone)
{
    const QString before = gridFont()->toText();
    grid->object().clearChangedProperties();
    const std::unique_ptr<forms::PropertyFrame> frame = showFrame();
    forms::FontPropertyPage* page = fontPage(*frame);
    ASSERT_NE(page, nullptr);
    clickBox(page->underlineBox());
    EXPECT_TRUE(page->isDirty());
    QTest::mouseClick(frame->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(gridFont()->toText(), before);
    EXPECT_TRUE(grid->object().changedProperties().isEmpty());
}

TEST_F(GridFontPageTest, AnObjectWithoutPagesGetsNoFrame)
{
    EXPECT_EQ(errorOf([] { forms::PropertyFrame frame(automation::ComPtr<automation::Unknown>(automation::Font::create().get())); }),
              runtime::errObjectDoesNotSupport);
}
