#pragma once
// The type library HalvernGridCtl as data: the class HalvernGrid, its dispatch interface
// _HalvernGrid, its event interface __HalvernGrid, the enumerations and the records.
#include "platform/automation/TypeLibrary.h"

namespace HalvernGridCtl {

const automation::TypeLibraryDesc& typeLibrary();
const automation::ClassDesc& gridClass();            // HalvernGrid
const automation::InterfaceDesc& gridInterface();    // _HalvernGrid
const automation::InterfaceDesc& gridEvents();       // __HalvernGrid

} // namespace HalvernGridCtl

// Exported for tools that print a library's types (they dlopen the library and call it).
extern "C" const automation::TypeLibraryDesc* HgTypeLibrary();
