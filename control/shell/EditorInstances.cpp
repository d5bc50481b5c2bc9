// The per-column instances of the combo, list, masked-edit and button editors: one loader
// and one resetter per kind over the same two steps.
#include "control/HalvernGrid.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

namespace {

// When the fill happens relative to giving the column its element.
enum class FillOrder { AfterIndex, BeforeIndex };

// Gives column record `column` the array's next element (creating it unless it is element 0)
// and fills it. A failure leaves the record's index and the counter as they were.
template <typename T, typename Fill>
void loadInstance(editors::ControlArray<T>& array, int16_t& count, ColDataType& column, FillOrder order, Fill fill)
{
    if (count > 1)
        array.load(count - 1);
    T& element = array.at(count - 1);
    if (order == FillOrder::BeforeIndex)
        fill(element);
    column.cdControlIndex = int16_t(count - 1);
    if (order == FillOrder::AfterIndex)
        fill(element);
    ++count;
}

// Destroys every element above 0, highest first, and empties element 0. An active editor
// that is destroyed is replaced by element 0 of its kind, so no reference outlives its editor.
template <typename T, typename Empty>
void resetInstances(editors::ControlArray<T>& array, int16_t& count, forms::ContainedControl*& activeEditor, Empty empty)
{
    count = 1;
    while (array.count() > 1) {
        const int highest = array.ubound();
        T& doomed = array.at(highest);
        const bool wasActive = activeEditor == static_cast<forms::ContainedControl*>(&doomed);
        array.unload(highest);
        if (wasActive)
            activeEditor = &array.at(0);
    }
    empty(array.at(0));
}

void addItems(const QString& setting, const std::function<void(const QString&)>& add)
{
    if (setting.isEmpty())
        return;
    for (const QString& item : runtime::split(setting, QStringLiteral("|")))
        add(item);
}

} // namespace

void HalvernGrid::LoadComboState(int32_t ColIndex, const QString& ControlSettingString)
{
    Trap(QStringLiteral("LoadComboState"), [&] {
        loadInstance(*Combo1, m_ComboCount, ColumnRecord(ColIndex), FillOrder::AfterIndex, [&](editors::ComboBox& combo) {
            addItems(ControlSettingString, [&](const QString& item) { combo.addItem(item); });
        });
    });
}

void HalvernGrid::LoadListState(int32_t ColIndex, const QString& ControlSettingString)
{
    Trap(QStringLiteral("LoadListState"), [&] {
        loadInstance(*List1, m_ListCount, ColumnRecord(ColIndex), FillOrder::AfterIndex, [&](editors::ListBox& list) {
            addItems(ControlSettingString, [&](const QString& item) { list.addItem(item); });
        });
    });
}

void HalvernGrid::LoadMaskState(int32_t ColIndex, const QString& ControlSettingString)
{
    Trap(QStringLiteral("LoadMaskState"), [&] {
        ColDataType& column = ColumnRecord(ColIndex);
        loadInstance(*MaskEdBox1, m_MaskCount, column, FillOrder::AfterIndex, [&](editors::MaskedEdit& mask) {
            if (column.cdUseMask)
                mask.setMask(ControlSettingString);
            else
                mask.setFormat(ControlSettingString);
        });
    });
}

void HalvernGrid::LoadCommandState(int32_t ColIndex, const QString& ControlSettingString)
{
    Trap(QStringLiteral("LoadCommandState"), [&] {
        loadInstance(*Command1, m_CommandCount, ColumnRecord(ColIndex), FillOrder::BeforeIndex,
                     [&](editors::CommandButton& button) { button.setCaption(runtime::trim(ControlSettingString)); });
    });
}

void HalvernGrid::ResetComboState()
{
    Trap(QStringLiteral("ResetComboState"), [&] {
        resetInstances(*Combo1, m_ComboCount, m_ActiveEditor, [](editors::ComboBox& combo) { combo.clear(); });
    });
}

void HalvernGrid::ResetListState()
{
    Trap(QStringLiteral("ResetListState"), [&] {
        resetInstances(*List1, m_ListCount, m_ActiveEditor, [](editors::ListBox& list) { list.clear(); });
    });
}

void HalvernGrid::ResetMaskState()
{
    Trap(QStringLiteral("ResetMaskState"), [&] {
        resetInstances(*MaskEdBox1, m_MaskCount, m_ActiveEditor, [](editors::MaskedEdit& mask) { mask.setMask(QString()); });
    });
}

void HalvernGrid::ResetCommandState()
{
    Trap(QStringLiteral("ResetCommandState"), [&] {
        resetInstances(*Command1, m_CommandCount, m_ActiveEditor,
                       [](editors::CommandButton& button) { button.setCaption(QString()); });
    });
}

void HalvernGrid::ResetEditorStates()
{
    ResetMaskState();
    ResetComboState();
    ResetListState();
    ResetCommandState();
}

} // namespace HalvernGridCtl
