// Until the data members' own table file is built into the library, they have no handlers.
#include "control/HalvernGrid.h"

namespace HalvernGridCtl {

void HalvernGrid::addDataMembers(automation::DispatchTable<HalvernGrid>&) {}

} // namespace HalvernGridCtl
