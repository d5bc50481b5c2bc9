// The toolbox picture: the bitmap the registry names for the class, read by its number from
// the registered library, and written out as an image file by the registration tool.
#include "tests/control/support/GridHost.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Resources.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/support/RaisedError.h"
#include <QImage>
#include <QProcess>

using namespace HalvernGridCtl;
using namespace hosttest;

namespace {

// Each test here looks the class up in the registry the fixture prepared, through registryDir and
// classId.
class GridToolboxPictureTest : public GridHostTest {
protected:
    // Uses EXPECT because an ASSERT cannot return a value. A missing entry yields an empty
    // ClassEntry, so the test fails but keeps running and then fails on the checks that follow.
    automation::ClassEntry registeredClass() const
    {
        const std::optional<automation::ClassEntry> entry = automation::ClassRegistry().findClass(classId());
        EXPECT_TRUE(entry.has_value());
        return entry.value_or(automation::ClassEntry{});
    }
};

} // namespace

TEST_F(GridToolboxPictureTest, RegisteredBitmapIsA16By15PictureIn16Colours)
{
    const automation::ClassEntry entry = registeredClass();
    // The registry names bitmap 30000 for the class, and the reads below use that number.
    ASSERT_EQ(entry.toolboxBitmapId, 30000);

    // Reads the raw bitmap data by type and number from the library path the registry stores.
    const QByteArray dib = automation::loadResource(entry.libraryPath, automation::resourcetype::kBitmap, 30000);
    // Makes sure the data is long enough before byte 14 is read.
    ASSERT_GE(dib.size(), 40);
    EXPECT_EQ(uchar(dib[14]), 4u); // four bits a pixel: 16 colours

    // The picture found by ProgID must equal the one found by the class id string.
    const QImage picture = automation::toolboxPicture(QString::fromLatin1(kProgId));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(16, 15));
    EXPECT_LE(picture.colorCount(), 16);
    EXPECT_EQ(picture, automation::toolboxPicture(classId().toString()));
    // A grid: grey lines, a navy header cell, white cells and a row in the grid's cyan.
    EXPECT_EQ(picture.pixelColor(0, 1), QColor(0x80, 0x80, 0x80));
    // The pixels sampled below are a header cell, a white cell and a cyan row.
    EXPECT_EQ(picture.pixelColor(6, 2), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(picture.pixelColor(6, 5), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(6, 8), QColor(Qt::cyan));
}

TEST_F(GridToolboxPictureTest, UnknownNumbersAndClassesAreClearErrors)
{
    const QString library = registeredClass().libraryPath;
    // A number that is not in the library gives errResourceNotFound, while an unknown ProgID gives
    // errCantCreateObject.
    EXPECT_EQ(errorOf([&] { automation::loadBitmapResource(library, 30001); }), automation::errResourceNotFound);
    EXPECT_EQ(errorOf([&] { automation::toolboxPicture(QStringLiteral("HalvernGridCtl.NoSuchClass")); }),
              runtime::errCantCreateObject);
}

TEST_F(GridToolboxPictureTest, RegistrationToolWritesThePictureAsAnImageFile)
{
    const QImage picture = automation::toolboxPicture(QString::fromLatin1(kProgId));
    // Pairs the tool's arguments with the file each run must write.
    struct Run {
        QStringList args;
        QString file;
    };
    const QString png = registryDir->filePath(QStringLiteral("toolbox.png"));
    const QString bmp = registryDir->filePath(QStringLiteral("bitmap30000.bmp"));
    // -t takes a ProgID and an output file, and -b takes a library path, a bitmap number and an
    // output file; both must give the same picture.
    const Run runs[] = {{{QStringLiteral("-t"), QString::fromLatin1(kProgId), png}, png},
                        {{QStringLiteral("-b"), registeredClass().libraryPath, QStringLiteral("30000"), bmp}, bmp}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.args.join(u' ').toStdString());
        QProcess tool;
        tool.start(QStringLiteral(HG_REGSVR_TOOL), run.args); // the registry path comes from the environment
        // -1 waits without a timeout.
        ASSERT_TRUE(tool.waitForFinished(-1));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        const QImage written(run.file);
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.size(), QSize(16, 15));
        // Both sides are converted to RGB32, so an indexed image and a read-back file compare
        // pixel by pixel.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
    }

    // Bitmap 1 does not exist: the tool exits with code 1, reports error 326 on stderr and writes
    // no file.
    QProcess missing;
    missing.start(QStringLiteral(HG_REGSVR_TOOL),
                  {QStringLiteral("-b"), registeredClass().libraryPath, QStringLiteral("1"), registryDir->filePath(QStringLiteral("none.png"))});
    ASSERT_TRUE(missing.waitForFinished(-1));
    EXPECT_EQ(missing.exitCode(), 1);
    EXPECT_TRUE(missing.readAllStandardError().contains("error 326"));
    EXPECT_FALSE(QFile::exists(registryDir->filePath(QStringLiteral("none.png"))));
}
