#pragma once
// The reporter shared by the benchmarks: it prints as the console reporter
// does and keeps every benchmark's times, so that main can print the ratios
// the goals name on lines of their own, with or without repetitions.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Keeps real and CPU seconds per iteration of every benchmark: the median
// aggregate when there are repetitions, else the median of the runs seen.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that piped output stays plain text.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    struct Times {
        std::vector<double> real, cpu;
        double medianReal = -1, medianCpu = -1;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            Times& t = m_times[r.run_name.str()];
            double toSeconds = 1.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    t.medianReal = r.GetAdjustedRealTime() * toSeconds;
                    t.medianCpu = r.GetAdjustedCPUTime() * toSeconds;
                }
            } else {
                t.real.push_back(r.GetAdjustedRealTime() * toSeconds);
                t.cpu.push_back(r.GetAdjustedCPUTime() * toSeconds);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, or a negative value when the benchmark did not run.
    double Real(const std::string& name) const { return Get(name, true); }
    double Cpu(const std::string& name) const { return Get(name, false); }

private:
    static double Median(std::vector<double> v)
    {
        if (v.empty()) return -1;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double Get(const std::string& name, bool real) const
    {
        auto it = m_times.find(name);
        if (it == m_times.end()) return -1;
        const Times& t = it->second;
        double median = real ? t.medianReal : t.medianCpu;
        return median >= 0 ? median : Median(real ? t.real : t.cpu);
    }
    std::map<std::string, Times> m_times;
};

inline void PrintRatio(const char* what, double a, double b)
{
    if (a < 0 || b <= 0) return;
    std::cout << what << ": " << a / b << "\n";
}

// Runs the benchmarks the command line selects through reporter, then starts
// a line of its own for the ratios (the console reporter may leave a colour
// reset at the start of the next line).
inline void RunBenchmarks(int& argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << "\n";
}
