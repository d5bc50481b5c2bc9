#pragma once
// The library's side of object creation: DllGetClassObject's factory creates HalvernGrid
// objects through one creator that the control installs at load time:
//
//   namespace { const bool installed = (HalvernGridCtl::setInstanceCreator(&createGrid), true); }
//
// Until a creator is installed, the factory answers kClassNotAvailable. Every object and
// factory lock counts in moduleUsage(), which DllCanUnloadNow reads: give it to the control's
// ComObject base (ComObject(&HalvernGridCtl::moduleUsage())).
#include "platform/automation/Com.h"
#include "platform/automation/ModuleUsage.h"

namespace HalvernGridCtl {

// Creates a new HalvernGrid and answers its interface iid in *object (with one reference),
// as ClassFactory::createInstance does: kNoInterface when it lacks iid.
using InstanceCreator = automation::HResult (*)(const automation::Guid& iid, void** object);

void setInstanceCreator(InstanceCreator creator); // nullptr removes it
InstanceCreator instanceCreator();

automation::ModuleUsage& moduleUsage();

} // namespace HalvernGridCtl

extern "C" {
automation::HResult DllRegisterServer();
automation::HResult DllUnregisterServer();
automation::HResult DllGetClassObject(const automation::Guid& classId, const automation::Guid& iid, void** out);
automation::HResult DllCanUnloadNow();
}
