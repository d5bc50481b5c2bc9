/*
 * Reads resources from a library's exported resource table and turns bitmap resources into images.
 * loadResource loads the library through loadLibrarySymbol and scans the table for the first entry
 * of matching type and id. loadBitmapResource puts a .bmp file header in front of those bytes with
 * bitmapFileOf and hands them to Qt's BMP reader. toolboxPicture first resolves the class through
 * the class registry.
 */
#include "platform/automation/Resources.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include <QtEndian>

namespace automation {

namespace {

[[noreturn]] void notFound(const QString& libraryPath, int32_t id)
{
    runtime::raiseError(errResourceNotFound,
               QStringLiteral("Resource with identifier '%1' not found in \"%2\"").arg(id).arg(libraryPath));
}

uint32_t readLe32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<uint32_t>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

} // namespace

QByteArray loadResource(const QString& libraryPath, uint16_t type, int32_t id)
{
    // A library without the exported table function yields a null table, which falls through to
    // the same 326 error as a missing entry.
    auto fn = reinterpret_cast<ResourceTableFn>(loadLibrarySymbol(libraryPath, kResourceTableSymbol));
    const ResourceTable* table = fn ? fn() : nullptr;
    if (table)
        for (uint32_t i = 0; i < table->count; ++i) {
            const Resource& r = table->entries[i];
            if (r.type == type && r.id == id)
                return QByteArray(reinterpret_cast<const char*>(r.data), qsizetype(r.size));
        }
    notFound(libraryPath, id);
}

QByteArray bitmapFileOf(const QByteArray& dib)
{
    // The pixels start after the information header and the colour table.
    constexpr int kFileHeaderSize = 14;
    // Data shorter than the 40-byte information header would put the reads below out of range, so
    // an empty array is returned; the image reader then fails on it and 326 is raised.
    if (dib.size() < 40)
        return {};
    const uint32_t headerSize = readLe32(dib, 0);
    const uint16_t bitCount = qFromLittleEndian<uint16_t>(reinterpret_cast<const uchar*>(dib.constData()) + 14);
    uint32_t colours = readLe32(dib, 32);
    // A colour count of zero means the full palette for 8 bits or fewer. An 8-bit bitmap with a
    // 40-byte header gets 256 four-byte entries, so the pixels start at 14 + 40 + 1024 = 1078.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    const uint32_t pixelOffset = kFileHeaderSize + headerSize + colours * 4;
    QByteArray file(kFileHeaderSize, '\0');
    auto* h = reinterpret_cast<uchar*>(file.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<uint32_t>(uint32_t(kFileHeaderSize + dib.size()), h + 2);
    qToLittleEndian<uint32_t>(pixelOffset, h + 10);
    return file + dib;
}

QImage loadBitmapResource(const QString& libraryPath, int32_t id)
{
    const QImage image = QImage::fromData(bitmapFileOf(loadResource(libraryPath, resourcetype::kBitmap, id)), "BMP");
    if (image.isNull())
        notFound(libraryPath, id);
    return image;
}

QImage toolboxPicture(const QString& progIdOrClassId)
{
    const ClassRegistry registry;
    const std::optional<Guid> classId =
        progIdOrClassId.startsWith(u'{') ? Guid::parse(progIdOrClassId) : registry.classIdOf(progIdOrClassId);
    const std::optional<ClassEntry> entry = classId ? registry.findClass(*classId) : std::nullopt;
    if (!entry)
        runtime::raiseError(runtime::errCantCreateObject, QStringLiteral("The class '%1' is not registered").arg(progIdOrClassId));
    if (entry->toolboxBitmapId == 0)
        notFound(entry->libraryPath, 0);
    return loadBitmapResource(entry->libraryPath, entry->toolboxBitmapId);
}

} // namespace automation
