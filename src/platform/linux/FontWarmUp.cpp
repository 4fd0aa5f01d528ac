#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace Platform {

// Qt reads fontconfig's current configuration, which FcInit loads once per
// process; loading it twice at once would be safe, only wasted.
TFontWarmUp::TFontWarmUp() : FThread([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp()
{
    Wait();
}

void TFontWarmUp::Wait()
{
    if (FThread.joinable())
        FThread.join();
}

} // namespace Platform
