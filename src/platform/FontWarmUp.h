#pragma once

#include <thread>

namespace Platform {

// Reads the system's font configuration on a thread of its own while the
// start goes on (the application connecting to the display), so that the
// first text the windows measure finds it read instead of reading it then.
class TFontWarmUp
{
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Returns once the configuration is read.
    void Wait();

private:
    std::thread FThread;
};

} // namespace Platform
