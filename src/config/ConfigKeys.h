#pragma once

#include <QLatin1StringView>

// The section of config.ini that holds every setting.
inline constexpr QLatin1StringView ConfigSection{"Configuration"};

// The keys of that section (names match without regard to letter case).
namespace ConfigKey {
inline constexpr QLatin1StringView Langue{"Langue"};
inline constexpr QLatin1StringView Position{"position"};
inline constexpr QLatin1StringView BackgroundColor{"backgroundcolor"};
inline constexpr QLatin1StringView TabColor{"tabcolor"};
inline constexpr QLatin1StringView Blink{"blink"};
inline constexpr QLatin1StringView BlinkColor{"blinkcolor"};
inline constexpr QLatin1StringView TextDisplay{"textdisplay"};
inline constexpr QLatin1StringView FirstHelp{"firsthelp"};
inline constexpr QLatin1StringView OverdueBlink{"overdueblink"};
inline constexpr QLatin1StringView OverdueSound{"overduesound"};
inline constexpr QLatin1StringView SoundInterval{"soundinterval"};
inline constexpr QLatin1StringView BgMode{"bgmode"};
inline constexpr QLatin1StringView BgImage{"bgimage"};
inline constexpr QLatin1StringView BgImageMode{"bgimagemode"};
inline constexpr QLatin1StringView BgPattern{"bgpattern"};
inline constexpr QLatin1StringView SortBy{"sortby"};
inline constexpr QLatin1StringView CheckUpdates{"checkupdates"};
inline constexpr QLatin1StringView Hotkey{"hotkey"};
inline constexpr QLatin1StringView OverdueNotify{"overduenotify"};
inline constexpr QLatin1StringView Monitor{"monitor"};
inline constexpr QLatin1StringView QuickAdd{"quickadd"};
// The sync account: the server address given at set-up, the user name, the
// chosen task list's address, its name, the list's server when the user
// accepted one other than the address given, and the minutes between two
// fetches.
inline constexpr QLatin1StringView SyncUrl{"syncurl"};
inline constexpr QLatin1StringView SyncUser{"syncuser"};
inline constexpr QLatin1StringView SyncList{"synclist"};
inline constexpr QLatin1StringView SyncListName{"synclistname"};
inline constexpr QLatin1StringView SyncListServer{"synclistserver"};
inline constexpr QLatin1StringView SyncInterval{"syncinterval"};
} // namespace ConfigKey
