// SPDX-License-Identifier: GPL-3.0-or-later
// StopProbe: stands in for a running main program. "catch" ends cleanly on SIGTERM after writing
// the marker file; "ignore" ignores SIGTERM. Prints "ready" once its handling is in place.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* marker = nullptr;

extern "C" void OnTerm(int) {
    const int fd = ::open(marker, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        const ssize_t written = ::write(fd, "saved", 5);
        static_cast<void>(written);
        ::close(fd);
    }
    ::_exit(0);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    if (std::strcmp(argv[1], "catch") == 0 && argc == 3) {
        marker = argv[2];
        std::signal(SIGTERM, OnTerm);
    } else if (std::strcmp(argv[1], "ignore") == 0) {
        std::signal(SIGTERM, SIG_IGN);
    } else {
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
