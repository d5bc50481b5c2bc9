// hg_regsvr: registers (default), unregisters (-u) or describes (-v) a self-registering library,
// and writes a bitmap it carries (-b) or a registered class's toolbox picture (-t) to an image
// file, in the format its name ends with (.bmp, .png, ...).
//   hg_regsvr [-u | -v] <library.so>
//   hg_regsvr -b <library.so> <bitmap id> <image file>
//   hg_regsvr -t <ProgID | {class id}> <image file>
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/Resources.h"
#include "platform/automation/ServerLibrary.h"
#include <QImage>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

// Prints the usage text to standard error and returns 2, the exit code for bad arguments.
int usage()
{
    std::fprintf(stderr, "usage: hg_regsvr [-u | -v] <library>\n"
                         "       hg_regsvr -b <library> <bitmap id> <image file>\n"
                         "       hg_regsvr -t <ProgID | {class id}> <image file>\n"
                         "  (no option)  register the library's classes (DllRegisterServer)\n"
                         "  -u           unregister them (DllUnregisterServer)\n"
                         "  -v           print the library's version data\n"
                         "  -b           write a bitmap resource of the library as an image file\n"
                         "  -t           write a registered class's toolbox picture as an image file\n");
    return 2;
}

int printVersion(const QString& path)
{
    // Null when the library holds no version data.
    const automation::LibraryVersion* v = automation::libraryVersion(path);
    if (!v) {
        std::fprintf(stderr, "%s carries no version data\n", qPrintable(path));
        return 1;
    }
    // fileDescription may be null and then prints as empty; the OLESelfRegister line appears only
    // when that flag is set.
    std::printf("FileVersion: %s\nProductVersion: %s\nProductName: %s\nInternalName: %s\nFileDescription: %s\n%s",
                v->fileVersion, v->productVersion, v->productName, v->internalName,
                v->fileDescription ? v->fileDescription : "", v->oleSelfRegister ? "OLESelfRegister\n" : "");
    return 0;
}

int saveImage(const QImage& image, const char* file)
{
    const QString path = QString::fromLocal8Bit(file);
    // QImage::save without a format picks one from the file name's suffix, so an unknown suffix
    // fails here.
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s (unknown image format or no access)\n", file);
        return 1;
    }
    std::printf("Wrote %dx%d picture to %s\n", image.width(), image.height(), file);
    return 0;
}

// -b and -t: write a picture out.
int writePicture(int argc, char** argv)
{
    try {
        // -b takes a library, a bitmap id and an image file, five arguments in all; -t takes
        // exactly four.
        if (std::strcmp(argv[1], "-b") == 0 && argc == 5) {
            bool ok = false;
            // A bitmap id that is not a whole number is treated as a usage error.
            const int id = QString::fromLocal8Bit(argv[3]).toInt(&ok);
            if (!ok)
                return usage();
            const QString library = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
            return saveImage(automation::loadBitmapResource(library, id), argv[4]);
        }
        // The -t argument names a registered class by ProgID or class id, so it is passed on as
        // text rather than turned into a path.
        if (std::strcmp(argv[1], "-t") == 0 && argc == 4)
            return saveImage(automation::toolboxPicture(QString::fromLocal8Bit(argv[2])), argv[3]);
        return usage();
    } catch (const runtime::RuntimeError& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // -b and -t are recognised only as the first argument, and each takes its own argument count.
    if (argc > 1 && (std::strcmp(argv[1], "-b") == 0 || std::strcmp(argv[1], "-t") == 0))
        return writePicture(argc, argv);
    enum class Action { Register, Unregister, Version } action = Action::Register;
    const char* library = nullptr;
    // -u and -v may appear anywhere and the last one given wins; any other option, or a second
    // library name, is a usage error.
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
    // Without a library name nothing runs.
    if (!library)
        return usage();
    // The library is opened by its absolute path, which is also what the messages print.
    const QString path = QFileInfo(QString::fromLocal8Bit(library)).absoluteFilePath();
    try {
        if (action == Action::Version)
            return printVersion(path);
        const bool reg = action == Action::Register;
        const automation::HResult hr = reg ? automation::registerServer(path) : automation::unregisterServer(path);
        // A failing HResult from the library's entry point is printed as eight hex digits and
        // exits 1.
        if (automation::failed(hr)) {
            std::fprintf(stderr, "%s failed in %s: 0x%08X\n", reg ? "DllRegisterServer" : "DllUnregisterServer",
                         qPrintable(path), unsigned(hr));
            return 1;
        }
        std::printf("%s %s\n", reg ? "Registered" : "Unregistered", qPrintable(path));
        return 0;
    } catch (const runtime::RuntimeError& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
}
