// px920sim: a PX920 module on a pseudo-terminal, for trying and testing the
// device link without hardware.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "PngFile.h"
#include "r3964/StopEvent.h"
#include "serial/MemoryPort.h"
#include "sim/ModuleSim.h"
#include "util/Strings.h"

namespace {

// Prints the help text to out: stdout for --help, stderr when an argument is wrong.
void Usage(std::FILE* out)
{
    std::fputs(
        "usage: px920sim [--store DIR] [--link PATH] [--log FILE] [options]\n"
        "  --store DIR          keep the module's lists in DIR across runs\n"
        "  --link PATH          make PATH a symbolic link to the line's device\n"
        "  --log FILE           write every telegram in readable form to FILE (- for stderr)\n"
        "  --pace               emulate the timing of a 9600 baud 8E1 line\n"
        "  --memory BYTES       module memory for lists (default 262144)\n"
        "  --eprom ID[,ID...]   lists the module holds in EPROM\n"
        "  --config-state N     answer to the configuration state query, 0..4 (default 4)\n"
        "  --refuse-online      refuse the online picture configuration\n"
        "  --element-error N    answer element telegrams with error N\n"
        "  --screen FILE.png    keep the screen the online configuration draws in FILE.png\n"
        "  --fault KIND[@N]     no-enq-answer, nak-stx, bad-bcc, no-final-dle, stall, bad-answer;\n"
        "                       @N: only at the N-th frame (ENQ for no-enq-answer)\n"
        "  --help, --version\n"
        "example: px920sim --store /tmp/store --link /tmp/px920-COM1 --pace\n",
        out);
}

// Accepts only a whole decimal string within min..max. "12x", an empty string and out-of-range
// values all fail, with errno catching overflow of long. out is left unchanged on failure.
bool ParseInt(const char* text, long min, long max, long& out)
{
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ModuleSimOptions opt;
    std::string link, logPath, screenPath;
    // Options apply in order, so a repeated option overwrites the earlier one, except --eprom and
    // --fault, which accumulate.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the next argument by advancing i, and ends the program with status 2 when none
        // is left.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "px920sim: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        long n = 0;
        if (a == "--store") {
            opt.storeDir = value("--store");
        } else if (a == "--link") {
            link = value("--link");
        } else if (a == "--screen") {
            screenPath = value("--screen");
        } else if (a == "--log") {
            logPath = value("--log");
        } else if (a == "--pace") {
            opt.pace = true;
        } else if (a == "--memory") {
            // The comma expression prints the usage and then returns 2. The memory size is limited
            // to 0..16 MiB.
            if (!ParseInt(value("--memory"), 0, 16L * 1024 * 1024, n)) return Usage(stderr), 2;
            opt.memorySize = static_cast<uint32_t>(n);
        } else if (a == "--eprom") {
            std::string ids = value("--eprom");
            size_t start = 0;
            // Splits the list on commas, skips empty pieces and upper-cases each identifier:
            // "a,,b," gives "A" and "B". A trailing comma leaves start equal to the size, which
            // yields an empty piece and then the break.
            while (start <= ids.size()) {
                size_t comma = ids.find(',', start);
                std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!id.empty()) opt.eprom.push_back(ToUpper(id));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--config-state") {
            if (!ParseInt(value("--config-state"), 0, 4, n)) return Usage(stderr), 2;
            opt.configState = static_cast<int>(n);
        } else if (a == "--refuse-online") {
            opt.refuseOnline = true;
        } else if (a == "--element-error") {
            if (!ParseInt(value("--element-error"), 0, 255, n)) return Usage(stderr), 2;
            opt.elementError = static_cast<int>(n);
        } else if (a == "--fault") {
            SimFaultSpec f;
            if (!ParseSimFault(value("--fault"), f)) {
                std::fprintf(stderr, "px920sim: unknown fault\n");
                return 2;
            }
            opt.faults.push_back(f);
        } else if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("px920sim %s\n", PX920_VERSION);
            return 0;
        } else {
            Usage(stderr);
            return 2;
        }
    }

    std::FILE* logFile = nullptr;
    if (!logPath.empty()) {
        // The log file is appended to across runs; "-" writes to stderr instead and is never
        // closed.
        logFile = logPath == "-" ? stderr : std::fopen(logPath.c_str(), "a");
        if (!logFile) {
            std::fprintf(stderr, "px920sim: cannot write %s: %s\n", logPath.c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::mutex logMutex;
    // The mutex serialises lines from the main thread and from the simulator's line thread. Each
    // line carries local time as HH:MM:SS.mmm.
    auto log = [&](const std::string& line) {
        if (!logFile) return;
        std::lock_guard<std::mutex> lock(logMutex);
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        // The milliseconds within the current second, taken from the epoch count.
        int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&t));
        std::fprintf(logFile, "%s.%03d %s\n", stamp, ms, line.c_str());
        std::fflush(logFile);
    };

    // The screen file is replaced as a whole, so a viewer never reads half a picture.
    auto writeScreen = [screenPath, &log](const preview::CPixelImage& image) {
        std::string temp = screenPath + ".tmp", error;
        if (!WritePng(image, temp, error) || std::rename(temp.c_str(), screenPath.c_str()) != 0)
            log("cannot write the screen to " + screenPath + (error.empty() ? "" : ": " + error));
    };
    if (!screenPath.empty()) opt.screenChanged = writeScreen;

    int master = -1, slave = -1;
    char name[256] = {};
    // openpty fills name with the slave device path, which is printed for the PC side and used as
    // the link target.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "px920sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // Raw from the start, so nothing is echoed before the PC side opens the
    // line; the simulator keeps the slave open so the line survives the PC
    // closing and reopening it.
    termios tio {};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    if (!link.empty()) {
        struct stat st {};
        // lstat examines the link itself rather than its target. A stale link from an earlier run
        // is replaced, while a regular file is left alone and the start is refused.
        if (::lstat(link.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                std::fprintf(stderr, "px920sim: %s exists and is not a symbolic link\n", link.c_str());
                return 1;
            }
            ::unlink(link.c_str());
        }
        if (::symlink(name, link.c_str()) != 0) {
            std::fprintf(stderr, "px920sim: cannot create %s: %s\n", link.c_str(), std::strerror(errno));
            return 1;
        }
    }

    // Signals end the simulator through the stop event, from a thread of
    // their own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // The signals are blocked before any thread starts, so every thread inherits the mask. They
    // then stay pending for sigwait instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    CManualResetEvent stop;
    std::thread signalThread([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        stop.Set();
    });

    CFdPort port(master);
    CModuleSim sim(port, opt, log);
    // The device name is the first line on stdout, flushed so that a script reading the pipe
    // receives it immediately.
    std::printf("%s\n", name);
    std::fflush(stdout);
    log(std::string("PX920 simulator on ") + name + (opt.pace ? " (paced at 9600 baud 8E1)" : "") + ", " +
        std::to_string(sim.Identifiers().size()) + " lists stored");

    // Writes the empty screen before any telegram arrives, so the file exists from the start.
    if (!screenPath.empty()) writeScreen(sim.Screen());

    // Blocks in the line loop until the stop event is set.
    sim.Run(stop);

    log("simulator stopped");
    if (!link.empty()) ::unlink(link.c_str());
    // Wake the signal thread if it is still waiting.
    pthread_kill(signalThread.native_handle(), SIGTERM);
    signalThread.join();
    ::close(slave);
    ::close(master);
    // stderr is shared with the rest of the program and is therefore never closed.
    if (logFile && logFile != stderr) std::fclose(logFile);
    return 0;
}
