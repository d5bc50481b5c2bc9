// hg_regsvr: registers (default), unregisters (-u) or describes (-v) a self-registering library.
//   hg_regsvr [-u | -v] <library.so>
#include "platform/automation/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: hg_regsvr [-u | -v] <library>\n"
                         "  (no option)  register the library's classes (DllRegisterServer)\n"
                         "  -u           unregister them (DllUnregisterServer)\n"
                         "  -v           print the library's version data\n");
    return 2;
}

int printVersion(const QString& path)
{
    const automation::LibraryVersion* v = automation::libraryVersion(path);
    if (!v) {
        std::fprintf(stderr, "%s carries no version data\n", qPrintable(path));
        return 1;
    }
    std::printf("FileVersion: %s\nProductVersion: %s\nProductName: %s\nInternalName: %s\nFileDescription: %s\n%s",
                v->fileVersion, v->productVersion, v->productName, v->internalName,
                v->fileDescription ? v->fileDescription : "", v->oleSelfRegister ? "OLESelfRegister\n" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    enum class Action { Register, Unregister, Version } action = Action::Register;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0)
            action = Action::Unregister;
        else if (std::strcmp(argv[i], "-v") == 0)
            action = Action::Version;
        else if (argv[i][0] == '-' || library)
            return usage();
        else
            library = argv[i];
    }
    if (!library)
        return usage();
    const QString path = QFileInfo(QString::fromLocal8Bit(library)).absoluteFilePath();
    try {
        if (action == Action::Version)
            return printVersion(path);
        const bool reg = action == Action::Register;
        const automation::HResult hr = reg ? automation::registerServer(path) : automation::unregisterServer(path);
        if (automation::failed(hr)) {
            std::fprintf(stderr, "%s failed in %s: 0x%08X\n", reg ? "DllRegisterServer" : "DllUnregisterServer",
                         qPrintable(path), unsigned(hr));
            return 1;
        }
        std::printf("%s %s\n", reg ? "Registered" : "Unregistered", qPrintable(path));
        return 0;
    } catch (const automation::RuntimeError& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
