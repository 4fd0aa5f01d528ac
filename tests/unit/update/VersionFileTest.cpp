/*
 * Checks the parser of the downloaded version file, which yields a version, a page and a verdict
 * on the whole. Each table row gives a body and the expected results, and one parameterised test
 * runs them all. The two texts are compared for rejected bodies as well, so the table also fixes
 * what a caller finds in them after a failure.
 */
#include "update/VersionFile.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char* Name;
    // A QByteArray and not a C string, because the last case contains zero bytes and needs an
    // explicit length.
    QByteArray Text;
    bool Valid;
    // Expected even when Valid is false: a wrong product, for instance, still yields the version
    // that was read.
    const char* Version;
    const char* Page;
};

void PrintTo(const TCase& item, std::ostream* out)
{
    *out << item.Name;
}

const QByteArray kPage = "page=https://notavo.invalid/download";
// The three bytes of the UTF-8 byte-order mark.
const QByteArray kBom = "\xEF\xBB\xBF";

class VersionFile : public ::testing::TestWithParam<TCase>
{
};

TEST_P(VersionFile, ReadsTheThreeKeys)
{
    const TCase& item = GetParam();
    // Starting from "stale" shows that the parser overwrites both texts, leaving them empty when a
    // key is not found.
    QString version = QStringLiteral("stale");
    QString page = QStringLiteral("stale");
    EXPECT_EQ(ParseVersionFile(item.Text, version, page), item.Valid);
    EXPECT_EQ(version, QString::fromUtf8(item.Version));
    EXPECT_EQ(page, QString::fromUtf8(item.Page));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFile,
    ::testing::Values(
        TCase{"crlf", "version=1.1.0\r\n" + kPage + "\r\nproduit=notavo\r\n", true, "1.1.0",
              "https://notavo.invalid/download"},
        TCase{"lf, no final break", "produit=notavo\n" + kPage + "\nversion=1.1.0", true, "1.1.0",
              "https://notavo.invalid/download"},
        TCase{"cr", "version=1.1.0\r" + kPage + "\rproduit=notavo", true, "1.1.0",
              "https://notavo.invalid/download"},
        TCase{"product and names in capitals", "VERSION=2.0\r\nPage=https://a\r\nPRODUIT=NOTAVO",
              true, "2.0", "https://a"},
        TCase{"other product", "version=1.1.0\n" + kPage + "\nproduit=notavo-pro", false, "1.1.0",
              "https://notavo.invalid/download"},
        TCase{"no product", "version=1.1.0\n" + kPage, false, "1.1.0",
              "https://notavo.invalid/download"},
        TCase{"plain http page", "version=1.1.0\npage=http://notavo.invalid\nproduit=notavo", false,
              "1.1.0", "http://notavo.invalid"},
        TCase{"page scheme in capitals", "version=1.1.0\npage=HTTPS://a\nproduit=notavo", false,
              "1.1.0", "HTTPS://a"},
        TCase{"empty version", "version= \t\n" + kPage + "\nproduit=notavo", false, "",
              "https://notavo.invalid/download"},
        TCase{"spaces around the =", "version = 1.1.0\n" + kPage + "\nproduit=notavo", false, "",
              "https://notavo.invalid/download"},
        TCase{"space before the name", " version=1.1.0\n" + kPage + "\nproduit=notavo", false, "",
              "https://notavo.invalid/download"},
        TCase{"byte-order mark before the version",
              kBom + "version=1.1.0\n" + kPage + "\nproduit=notavo", false, "",
              "https://notavo.invalid/download"},
        TCase{"byte-order mark before another line",
              kBom + "# Notavo\nversion=1.1.0\n" + kPage + "\nproduit=notavo", true, "1.1.0",
              "https://notavo.invalid/download"},
        TCase{"the first of two version lines",
              "version=1.2.0\n" + kPage + "\nversion=9.9.9\nproduit=notavo", true, "1.2.0",
              "https://notavo.invalid/download"},
        TCase{"values trimmed of blanks and control characters",
              "version=\t 1.1.0 \x01\npage= https://a/?x=y \nproduit= notavo\t", true, "1.1.0",
              "https://a/?x=y"},
        TCase{"other lines ignored",
              "[notavo]\n\n# comment\nversion\nversion=1.1.0\n" + kPage + "\nproduit=notavo\n",
              true, "1.1.0", "https://notavo.invalid/download"},
        TCase{"UTF-8 version text", "version=1.1.0-\xCE\xB2\n" + kPage + "\nproduit=notavo", true,
              "1.1.0-\xCE\xB2", "https://notavo.invalid/download"},
        TCase{"a body longer than 16384 bytes",
              "version=1.0.0.5\n" + kPage + "\nproduit=notavo\n" + QByteArray(30000, 'x'), true,
              "1.0.0.5", "https://notavo.invalid/download"},
        TCase{"empty", "", false, "", ""},
        TCase{"not text", QByteArray("\0\xFF=\n=\0", 6), false, "", ""}));

} // namespace
