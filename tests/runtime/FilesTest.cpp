/*
 * Checks two file helpers against Qt: programFolder against the canonical executable folder, and
 * fileExists against a temporary file, its folder and an empty path.
 */
#include "QStringPrinter.h"
#include "platform/runtime/Files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace runtime;

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderWithoutTrailingSeparator)
{
    const QString folder = programFolder();
    EXPECT_EQ(folder, QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    EXPECT_FALSE(folder.endsWith(u'/'));
}

TEST(FileExists, FilesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("demo.mdb");
    // The file is created only after this check, so the same path must first read as absent.
    EXPECT_FALSE(fileExists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(fileExists(path));
    EXPECT_FALSE(fileExists(dir.path())); // a folder is not a file
    EXPECT_FALSE(fileExists(""));
}

} // namespace
