#pragma once
// What every test program sets up before its first test: a settings file of
// its own (never the machine's) and, where the program can open a port, a
// gate that refuses the machine's real serial ports and printers. A refusal
// is reported through the test framework, so a test that reaches for a real
// device fails at once instead of waiting on a line that is not there.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <unistd.h>

#include "TempDir.h"
#include "util/FileSystem.h"

#if __has_include("serial/DeviceOpenGate.h")
#include "serial/DeviceOpenGate.h"
#define PX920_TEST_HAS_DEVICE_GATE 1
#endif

// The paths of real serial ports and printers: /dev/tty* and /dev/lp*, also
// when reached through a link (/dev/serial/by-id/...). Pseudo-terminals
// (/dev/pts/N, where the simulator's line lives) pass.
inline bool IsRealDevicePath(const std::string& path)
{
    auto real = [](const std::string& p) { return p.rfind("/dev/tty", 0) == 0 || p.rfind("/dev/lp", 0) == 0; };
    // Links are followed by hand as well, so that one to a device this
    // machine lacks counts too.
    std::string p = path;
    for (int hop = 0; hop < 40 && !real(p); ++hop) {
        char target[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), target, sizeof target - 1);
        if (n <= 0) break;
        std::string t(target, static_cast<size_t>(n));
        p = t[0] == '/' ? t : p.substr(0, p.rfind('/') + 1) + t;
    }
    if (real(p)) return true;
    char resolved[PATH_MAX];
    return ::realpath(p.c_str(), resolved) && real(resolved);
}

inline int& RefusedDeviceCount()
{
    static int count = 0;
    return count;
}

// The settings file of the test program: COM1..4 and LPT1..4 lead to files
// that do not exist, so that a program the tests start (which inherits
// PX920WIN_INI) cannot reach a real device either. Fixtures that need other
// settings set their own.
class TestEnvironment {
public:
    explicit TestEnvironment(std::function<void(const std::string& message)> fail)
    {
        std::string ini;
        for (const char* kind : {"COM", "LPT"})
            for (int n = 1; n <= 4; ++n)
                ini += std::string(kind) + std::to_string(n) + "=" + m_dir.path() + "no-device-" + kind + std::to_string(n) + "\n";
        ini = "[Ports]\n" + ini;
        m_dir.Write("PX920Win.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
        ::setenv("PX920WIN_INI", (m_dir / "PX920Win.ini").c_str(), 1);
#ifdef PX920_TEST_HAS_DEVICE_GATE
        SetDeviceOpenGate([fail = std::move(fail)](const std::string& path) {
            if (!IsRealDevicePath(path)) return true;
            std::string message = "test tried to open the real device " + path +
                                  " (tests use the simulator or an in-memory line)";
            std::fprintf(stderr, "%s\n", message.c_str());
            ++RefusedDeviceCount();
            if (fail) fail(message);
            return false;
        });
#else
        (void)fail;
#endif
    }
    ~TestEnvironment()
    {
#ifdef PX920_TEST_HAS_DEVICE_GATE
        SetDeviceOpenGate({});
#endif
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    std::string SettingsPath() const { return m_dir / "PX920Win.ini"; }

private:
    TempDir m_dir;
};
