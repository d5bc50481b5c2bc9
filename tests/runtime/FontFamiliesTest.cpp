// The Windows face names the forms use are drawn in a face with their widths.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FontFamilies, TheFormsFaceNamesDrawInLiberationSansElseDejaVuSans)
{
    // Liberation Sans is expected when installed; without it the same face names must resolve to
    // DejaVu Sans instead.
    const QString drawnIn = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")) ? QStringLiteral("Liberation Sans")
                                                                                        : QStringLiteral("DejaVu Sans");
    // Each requested name is checked against the face Qt actually resolves through QFontInfo, not
    // against the name kept in the QFont.
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Arial Unicode MS"}) {
        QFont font(QString::fromLatin1(name));
        // A fractional point size, so the check also covers sizes that are not whole points.
        font.setPointSizeF(9.75);
        EXPECT_EQ(QFontInfo(font).family(), drawnIn) << name;
        EXPECT_EQ(font.family(), QString::fromLatin1(name)) << "the requested name is kept";
    }
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("DejaVu Serif"))).family(), QStringLiteral("DejaVu Serif"))
        << "an installed face is drawn as itself";
}
