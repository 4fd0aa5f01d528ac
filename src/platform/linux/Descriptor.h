#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace Platform {

// An open file descriptor, closed when the scope ends.
class TDescriptor final
{
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Fd() const { return FFd; }

    // Closes it now; 0, or the error of the close (where a write that the
    // system delayed may fail).
    int Close()
    {
        const int result = ::close(std::exchange(FFd, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int FFd;
};

} // namespace Platform
