#pragma once
// Resources a library carries (bitmaps, ...), found by type and number. A Linux shared library
// has no resource section, so a library that carries resources exports one table of them,
// "HgResources", with C linkage; readers load the library by path and look the entry up.
// A bitmap resource is a device-independent bitmap: the information header, the colour table
// and the rows, as a .bmp file holds them after its 14-byte file header.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace automation {

namespace resourcetype {
constexpr uint16_t kBitmap = 2;
} // namespace resourcetype

struct Resource {
    uint16_t type;
    int32_t id;
    const unsigned char* data;
    uint32_t size;
};
struct ResourceTable {
    uint32_t count;
    const Resource* entries;
};
using ResourceTableFn = const ResourceTable* (*)();
inline constexpr const char* kResourceTableSymbol = "HgResources";

// Resource with identifier not found.
constexpr int32_t errResourceNotFound = 326;

// The bytes of resource (type, id) of a library. Raises File not found (53) when the library
// cannot be loaded and 326 when it carries no such resource.
QByteArray loadResource(const QString& libraryPath, uint16_t type, int32_t id);
// A library's bitmap resource as an image (raises as loadResource; 326 too for a bitmap the
// image reader cannot read).
QImage loadBitmapResource(const QString& libraryPath, int32_t id);
// The toolbox picture of a registered class, by ProgID or "{class id}": the bitmap the class
// registry names, read from the registered library. Can't create object (429) for a class
// that is not registered, 326 for one without a picture.
QImage toolboxPicture(const QString& progIdOrClassId);

// A .bmp file of a device-independent bitmap: the file header put in front of it.
QByteArray bitmapFileOf(const QByteArray& dib);

} // namespace automation
