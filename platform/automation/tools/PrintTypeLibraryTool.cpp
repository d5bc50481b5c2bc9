// hg_typelib: prints the type library a library carries (its exported "HgTypeLibrary").
//   hg_typelib <library.so>
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include "platform/automation/TypeLibrary.h"
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    // Exactly one argument, the library, is expected; a usage error exits with 2 and other
    // failures exit with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: hg_typelib <library>\n");
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    try {
        using TypeLibraryFn = const automation::TypeLibraryDesc* (*)();
        // The exported function returns the library's description; a null symbol is reported the
        // same way as a function that returns none.
        auto fn = reinterpret_cast<TypeLibraryFn>(automation::loadLibrarySymbol(path, "HgTypeLibrary"));
        const automation::TypeLibraryDesc* library = fn ? fn() : nullptr;
        if (!library) {
            std::fprintf(stderr, "%s carries no type library\n", qPrintable(path));
            return 1;
        }
        std::fputs(automation::describe(*library).toUtf8().constData(), stdout);
        return 0;
    } catch (const runtime::RuntimeError& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
