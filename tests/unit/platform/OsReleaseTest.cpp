/*
 * Feeds os-release style text to Platform::OsReleaseValue and compares what comes back for
 * PRETTY_NAME. The cases cover both quote styles, bare words, comments, surrounding blanks with a
 * CR, and a longer key that merely begins with the requested one.
 */
#include "platform/OsRelease.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char* Content;
    const char* Expected;
};

class OsReleaseValue : public ::testing::TestWithParam<TCase>
{
};

TEST_P(OsReleaseValue, ReadsPrettyNameInShellQuoting)
{
    EXPECT_EQ(Platform::OsReleaseValue(GetParam().Content, QStringLiteral("PRETTY_NAME")),
              QString::fromUtf8(GetParam().Expected));
}

// Inside double quotes an escaped backslash becomes one, but \n stays two characters, as in a
// shell.
INSTANTIATE_TEST_SUITE_P(
    Files, OsReleaseValue,
    ::testing::Values(
        TCase{"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
              "VERSION_ID=\"12\"\n",
              "Debian GNU/Linux 12 (bookworm)"},
        TCase{"PRETTY_NAME='Arch Linux'\n", "Arch Linux"}, TCase{"PRETTY_NAME=Fedora\n", "Fedora"},
        TCase{"PRETTY_NAME=\"Say \\\"hi\\\" for \\$5\"\n", "Say \"hi\" for $5"},
        TCase{"PRETTY_NAME=\"Back\\\\slash \\n kept\"\n", "Back\\slash \\n kept"},
        TCase{"# PRETTY_NAME=\"commented\"\nNAME=x\n", ""},
        TCase{"  PRETTY_NAME=\"Spaced\"  \r\n", "Spaced"}, TCase{"PRETTY_NAME_EXTRA=\"no\"\n", ""},
        TCase{"", ""}));

} // namespace
