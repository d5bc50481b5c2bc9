// The control object: its contained controls as laid out at design time, its identity and
// its connection point.
#include "control/HalvernGrid.h"
#include "control/data/NarrowTexts.h"
#include "platform/ado/Recordset.h"
#include "control/shell/Registration.h"
#include "control/shell/TypeLibrary.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/Image.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/grid/CellGrid.h"

namespace HalvernGridCtl {

using namespace editors;

namespace {

const QString kDesignFontName = QStringLiteral("MS Sans Serif");

} // namespace

HalvernGrid::HalvernGrid()
    : ComObject(&moduleUsage()), forms::UserControl(static_cast<automation::Dispatch*>(this))
{
    events_ = automation::makeObject<automation::EventSource>(eventInterfaceId(), &gridEvents());
    CreateContainedControls();
    ConnectGridEvents();
    ConnectEditorEvents();
}

HalvernGrid::~HalvernGrid()
{
    // The handlers of the grid and the editors reach into the members below; none may run
    // while they go. Destroying a focused editor or one with an open drop-down raises its
    // focus and close-up events, so every connection is cut first and the editors go while
    // the rest of the control is still whole.
    stopWatchingFocus();
    if (MSFlexGrid1)
        MSFlexGrid1->events = {};
    DisconnectEditorEvents();
    Command1.reset();
    MaskEdBox1.reset();
    DTPicker1.reset();
    List1.reset();
    Combo1.reset();
    Check1.reset();
    RichTextBox1.reset();
    Text1.reset();
}

void HalvernGrid::DisconnectEditorEvents()
{
    const auto cut = [](auto& array) {
        if (array)
            array->each([](int, auto& element) { element.events = {}; });
    };
    if (Text1)
        Text1->events = {};
    if (RichTextBox1)
        RichTextBox1->events = {};
    if (Check1)
        Check1->events = {};
    if (DTPicker1)
        DTPicker1->events = {};
    cut(Combo1);
    cut(List1);
    cut(MaskEdBox1);
    cut(Command1);
}

void HalvernGrid::CreateContainedControls()
{
    QWidget* const parent = surface();

    // The inner grid fills the control and is first in the tab order; 2 x 2 until start-up shrinks it.
    MSFlexGrid1 = std::make_unique<grid::CellGrid>(parent);
    MSFlexGrid1->setFont(automation::Font::create(kDesignFontName, 9.75));
    MSFlexGrid1->setVisible(true);

    // Every editor starts hidden and enabled; start-up hides, disables and sends them back.
    // A hidden or disabled editor hands the focus back to the grid, never to the form's next control.
    QWidget* const gridView = MSFlexGrid1->view();
    Text1 = std::make_unique<TextBox>(parent);
    Text1->setVisible(false);
    Text1->setFocusFallback(gridView);
    RichTextBox1 = std::make_unique<RichTextBox>(parent);
    RichTextBox1->setVisible(false);
    RichTextBox1->setFocusFallback(gridView);
    Check1 = std::make_unique<CheckBox>(parent);
    Check1->setVisible(false);
    Check1->setFocusFallback(gridView);

    // Further elements of the per-column arrays take element 0's initial settings.
    Combo1 = std::make_unique<ControlArray<ComboBox>>([this, parent, gridView](int16_t index) {
        auto combo = std::make_unique<ComboBox>(parent);
        combo->setVisible(false);
        combo->setFocusFallback(gridView);
        ConnectComboEvents(*combo, index);
        return combo;
    });
    List1 = std::make_unique<ControlArray<ListBox>>([this, parent, gridView](int16_t index) {
        auto list = std::make_unique<ListBox>(parent);
        list->setVisible(false);
        list->setFocusFallback(gridView);
        ConnectListEvents(*list, index);
        list->setHeight(300); // cell entry never sets a list's height
        list->setFontName(kDesignFontName);
        list->setFontSize(9.75);
        return list;
    });
    DTPicker1 = std::make_unique<DatePicker>(parent);
    DTPicker1->setVisible(false);
    DTPicker1->setFocusFallback(gridView);
    DTPicker1->setFontName(kDesignFontName);
    DTPicker1->setFontSize(8.25);
    MaskEdBox1 = std::make_unique<ControlArray<MaskedEdit>>([this, parent, gridView](int16_t index) {
        auto mask = std::make_unique<MaskedEdit>(parent);
        mask->setVisible(false);
        mask->setFocusFallback(gridView);
        ConnectMaskEvents(*mask, index);
        return mask;
    });
    Command1 = std::make_unique<ControlArray<CommandButton>>([this, parent, gridView](int16_t index) {
        auto button = std::make_unique<CommandButton>(parent);
        button->setVisible(false);
        button->setFocusFallback(gridView);
        ConnectCommandEvents(*button, index);
        return button;
    });
    ImgAction = std::make_unique<ControlArray<Image>>(
        [parent](int16_t) {
            auto image = std::make_unique<Image>(parent);
            image->setVisible(false);
            image->setPicture(rowMarkerArrow());
            return image;
        },
        int16_t(1));
}

void* HalvernGrid::queryOther(const automation::Guid& iid)
{
    if (iid == interfaceId())
        return static_cast<HalvernGridDual*>(&dual_);
    if (iid == forms::PropertyPages::kIid)
        return static_cast<forms::PropertyPages*>(&pages_);
    return controlObjectFor(iid);
}

automation::HResult HalvernGrid::findConnectionPoint(const automation::Guid& eventIid, automation::ConnectionPoint** point)
{
    if (!point)
        return automation::status::kPointer;
    *point = nullptr;
    if (!(eventIid == eventInterfaceId()))
        return automation::status::kNoInterface;
    events_->addRef();
    *point = events_.get();
    return automation::status::kOk;
}

namespace {

automation::HResult createGrid(const automation::Guid& iid, void** object)
{
    auto grid = automation::makeObject<HalvernGrid>();
    return grid->queryInterface(iid, object);
}

// The library's class factory creates HalvernGrid objects from the moment it is loaded.
[[maybe_unused]] const bool creatorInstalled = (setInstanceCreator(&createGrid), true);

} // namespace

} // namespace HalvernGridCtl
