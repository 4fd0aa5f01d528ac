/*
 * Checks the text side of the autostart entry without touching the disk: how a path is quoted for
 * the Exec key, what the whole entry looks like, and which entry contents count as switched off.
 * The quoting cases run as parameters of one test, so each is reported by itself, while the switch
 * cases are a table walked in a loop.
 */
#include "platform/linux/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char* Path;
    // The expected value includes its surrounding double quotes, which are present even for a path
    // without spaces.
    const char* Exec;
};

class DesktopExecValue : public ::testing::TestWithParam<TCase>
{
};

// The value is read back in two steps: string escapes first (\\ to \),
// then the quoting of the command line (\" \` \$ \\), and %% to %.
TEST_P(DesktopExecValue, QuotesAndEscapesThePath)
{
    EXPECT_EQ(Platform::DesktopExecValue(QString::fromUtf8(GetParam().Path)),
              QString::fromUtf8(GetParam().Exec));
}

// The raw strings show the value exactly as it stands in the file. In the tab case the path holds
// a real tab character, while the expected raw text holds a backslash and a "t". An apostrophe and
// the é pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExecValue,
    ::testing::Values(TCase{"/opt/Notavo/Notavo", R"("/opt/Notavo/Notavo")"},
                      TCase{"/home/a b/My Apps/Notavo", R"("/home/a b/My Apps/Notavo")"},
                      TCase{R"(/home/x/"q"/Notavo)", R"("/home/x/\\"q\\"/Notavo")"},
                      TCase{"/home/x/$HOME`id`/Notavo", R"("/home/x/\\$HOME\\`id\\`/Notavo")"},
                      TCase{R"(/home/x/back\slash/Notavo)", R"("/home/x/back\\\\slash/Notavo")"},
                      TCase{"/home/x/100%/Notavo", R"("/home/x/100%%/Notavo")"},
                      TCase{"/home/x/it's/Notavo", R"("/home/x/it's/Notavo")"},
                      TCase{"/home/x/tab\there/Notavo", R"("/home/x/tab\there/Notavo")"},
                      TCase{"/home/é/Notavo", "\"/home/é/Notavo\""}));

TEST(AutostartEntryText, IsAnApplicationEntryNamedNotavo)
{
    EXPECT_EQ(Platform::AutostartEntryText(QStringLiteral("/opt/a b/Notavo")),
              QByteArray("[Desktop Entry]\nType=Application\nName=Notavo\n"
                         "Exec=\"/opt/a b/Notavo\"\n"));
}

TEST(IsSwitchedOffEntry, ReadsTheSwitchesOfTheDesktopsInTheMainGroup)
{
    // Hidden switches off with "true" or "1", the GNOME and MATE keys with "false" or "0", and one
    // switch is enough even beside Hidden=false. Case matters, so "True" does not count. Keys must
    // match in full, which rules out NoHidden, and must stand in the [Desktop Entry] group. Spaces
    // around "=" and \r\n line ends are accepted.
    const std::pair<const char*, bool> cases[] = {
        {"[Desktop Entry]\nType=Application\nHidden=true\n", true},
        {"[Desktop Entry]\nHidden = true\n", true},
        {"[Desktop Entry]\nHidden=1\n", true},
        {"[Desktop Entry]\nHidden=false\n", false},
        {"[Desktop Entry]\nHidden=True\n", false},
        {"[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n", false},
        {"[Desktop Entry]\n# Hidden=true\n", false},
        {"[Desktop Entry]\nNoHidden=true\n", false},
        {"[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n", true},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled = 0\n", true},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", false},
        {"[Desktop Entry]\nX-MATE-Autostart-enabled=false\nExec=x\n", true},
        {"[Desktop Entry]\nX-MATE-Autostart-enabled=true\n", false},
        {"[Desktop Entry]\nX-KDE-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nHidden=false\nX-GNOME-Autostart-enabled=false\n", true},
        {"[Desktop Entry]\r\nX-GNOME-Autostart-enabled=false\r\n", true},
        {"[Desktop Action a]\nX-GNOME-Autostart-enabled=false\n", false},
        {"", false},
    };
    for (const auto& [content, off] : cases)
        EXPECT_EQ(Platform::IsSwitchedOffEntry(content), off) << content;
}

} // namespace
