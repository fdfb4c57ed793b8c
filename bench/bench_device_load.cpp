// Loading lists into the module simulator on a paced line (9600 baud 8E1),
// one small list, three small ones in a row and one of 60 KB, against the
// physical minimum: every byte on the line, both ways, takes 11 bits. Prints
// elapsed / minimum at the end, one line per case.
#include <benchmark/benchmark.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "comm/Link.h"
#include "comm/ModuleServices.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "serial/SerialPort.h"
#include "util/FileSystem.h"

namespace {

using bench::BinDir;

// Counts what the PC puts on the line and takes from it.
class CountingPort : public IPort {
public:
    explicit CountingPort(std::unique_ptr<CSerialPort> port) : m_port(std::move(port)) {}
    int ReadByte() override
    {
        int c = m_port->ReadByte();
        if (c >= 0) ++bytes;
        return c;
    }
    uint16_t WriteByte(uint8_t b) override
    {
        uint16_t n = m_port->WriteByte(b);
        bytes += n;
        return n;
    }
    uint16_t RxQueued() override { return m_port->RxQueued(); }
    uint16_t TxQueued() override { return m_port->TxQueued(); }
    void PurgeRx() override { m_port->PurgeRx(); }
    void WaitReadable(std::chrono::microseconds timeout) override { m_port->WaitReadable(timeout); }
    int Failure() const override { return m_port->Failure(); }
    static inline uint64_t bytes = 0;

private:
    std::unique_ptr<CSerialPort> m_port;
};


// The loads measured: one small text group, three small ones in a row (one
// link, one list after the other) and one of 60 KB.
struct LoadCase {
    const char* what;
    std::vector<int> listBytes;
};
const LoadCase kCases[] = {
    {"one list of 100 bytes", {100}},
    {"three lists of 263, 421 and 584 bytes", {263, 421, 584}},
    {"one list of 60 KB", {60 * 1024}},
};

struct PacedResult {
    double seconds = 0;
    uint64_t lineBytes = 0;
    int framesSent = 0;  // frames the PC sent, each after the procedure's pause
    double Minimum() const { return static_cast<double>(lineBytes) * 11.0 / 9600.0; }
    double Ratio() const { return Minimum() > 0 ? seconds / Minimum() : 0; }
    // What the line time and the pauses the procedure prescribes before every
    // frame allow at best: no waiting of the program can go below it.
    double Floor() const
    {
        double pause = std::chrono::duration<double>(C3964RTiming {}.afterPurge).count();
        return Minimum() > 0 ? (Minimum() + framesSent * pause) / Minimum() : 0;
    }
};
std::map<int, PacedResult> g_results;  // by case

std::string Identifier(size_t i) { return "BM" + std::to_string(i); }
std::string ListBase(size_t i) { return "T" + Identifier(i); }

// A text group of the given size under the base name TBM<i>.
void WriteList(const std::string& dir, size_t i, int listBytes)
{
    ListHeaderEx h;
    h.type = 9;
    h.project = "BENCH";
    h.identifier = Identifier(i);
    h.name = "Benchmark";
    CByteWriter w;
    h.Write(w);
    while (w.Size() < static_cast<size_t>(listBytes)) w.WriteU8(static_cast<uint8_t>(w.Size() * 31));
    w.PatchU16(1, static_cast<uint16_t>(w.Size()));
    fsx::WriteFileAtomic(dir + ListBase(i) + ".920", w.Data().data(), w.Size());
}

void BM_LoadPaced(benchmark::State& state)
{
    const int caseIndex = static_cast<int>(state.range(0));
    const LoadCase& load = kCases[caseIndex];
    PacedResult& result = g_results[caseIndex];
    char tmpl[] = "/tmp/px920benchXXXXXX";
    std::string dir = fsx::WithSlash(::mkdtemp(tmpl));
    std::string link = dir + "px920";
    for (size_t i = 0; i < load.listBytes.size(); ++i) WriteList(dir, i, load.listBytes[i]);

    int out[2];
    if (pipe(out)) {
        state.SkipWithError("pipe");
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        std::string sim = BinDir() + "px920sim";
        // PX920_BENCH_SIM_LOG names a file for the simulator's log of telegrams.
        const char* log = std::getenv("PX920_BENCH_SIM_LOG");
        if (log && *log)
            execl(sim.c_str(), sim.c_str(), "--pace", "--link", link.c_str(), "--log", log, static_cast<char*>(nullptr));
        else
            execl(sim.c_str(), sim.c_str(), "--pace", "--link", link.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }
    close(out[0]);

    CLink comm;
    CModuleServices services(comm);
    comm.SetComPort(1);
    comm.SetPortFactory([&](int) -> std::unique_ptr<IPort> {
        auto port = std::make_unique<CSerialPort>(1, link);
        port->SetParity(2);
        if (!port->Open()) return nullptr;
        return std::make_unique<CountingPort>(std::move(port));
    });
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    int loaded = 0;

    for (auto _ : state) {
        if (!comm.Open(2)) {
            state.SkipWithError("the simulator does not answer");
            break;
        }
        services.SetNotify([&](unsigned, int r) {
            std::lock_guard<std::mutex> lock(m);
            done = true;
            loaded = r;
            cv.notify_all();
        });
        CountingPort::bytes = 0;
        // Each load counts from its start to its completion notice; joining
        // the finished transfer thread is the caller's business, not the line's.
        double seconds = 0;
        for (size_t i = 0; i < load.listBytes.size() && loaded >= 0; ++i) {
            {
                std::lock_guard<std::mutex> lock(m);
                done = false;
            }
            auto t0 = std::chrono::steady_clock::now();
            services.StartLoad(dir, ListBase(i) + ".920");
            {
                std::unique_lock<std::mutex> lock(m);
                cv.wait(lock, [&] { return done; });
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            services.WaitForTransfer();
            if (!loaded) loaded = -1;
        }
        result.seconds = seconds;
        result.lineBytes = CountingPort::bytes;
        result.framesSent = 2 * static_cast<int>(load.listBytes.size());  // the request, then the list
        if (loaded < 0) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming();
        for (size_t i = 0; i < load.listBytes.size(); ++i) services.DeleteList(ListBase(i));
        comm.ErrorInfo().Clear();
        comm.Close();
        state.ResumeTiming();
    }
    state.counters["line_bytes"] = static_cast<double>(result.lineBytes);
    state.counters["minimum_s"] = result.Minimum();
    state.counters["ratio"] = result.Ratio();

    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    for (size_t i = 0; i < load.listBytes.size(); ++i) fsx::RemoveFile(dir + ListBase(i) + ".920");
    ::rmdir(dir.c_str());
}
BENCHMARK(BM_LoadPaced)->DenseRange(0, std::size(kCases) - 1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A line of its own first: the console reporter may leave a colour reset at the start of the next line.
    std::printf("\n");
    for (const auto& [index, r] : g_results) {
        if (r.lineBytes == 0) continue;
        std::printf("ratio load of %s at 9600 baud 8E1 / line time: %.3f (%.2f s for %llu bytes on the line, minimum %.2f s; "
                    "line time with the pause before each of its %d frames: %.3f)\n",
                    kCases[index].what, r.Ratio(), r.seconds, static_cast<unsigned long long>(r.lineBytes), r.Minimum(),
                    r.framesSent, r.Floor());
    }
    return 0;
}
