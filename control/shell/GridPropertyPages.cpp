#include "control/shell/GridPropertyPages.h"
#include "control/HalvernGrid.h"
#include "control/shell/TypeLibrary.h"

namespace HalvernGridCtl {

automation::HResult GridPropertyPages::queryInterface(const automation::Guid& iid, void** object)
{
    return grid_.queryInterface(iid, object);
}
uint32_t GridPropertyPages::addRef() { return grid_.addRef(); }
uint32_t GridPropertyPages::release() { return grid_.release(); }

// The pages are the ones the class description (and so the registry) names; all are stock pages.
QStringList GridPropertyPages::pageNames() const { return gridClass().propertyPages; }

std::unique_ptr<forms::PropertyPage> GridPropertyPages::createPage(const QString& name, QWidget* parent)
{
    if (!pageNames().contains(name, Qt::CaseInsensitive))
        return nullptr;
    return forms::createStockPage(name, parent);
}

} // namespace HalvernGridCtl
