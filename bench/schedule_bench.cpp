// Speed and memory of a footing schedule: a million generated rows read, designed and
// written through the same code as footing-cli --schedule, with the table thrown away.
// Each benchmark runs in a process of its own, so that the peak memory it reports is its
// own and not that of the benchmark before it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "cli/cli_options.h"
#include "schedule/schedule_run.h"

namespace {

// A CSV schedule made up row by row as it is read, so the input takes no memory.
class GeneratedSchedule final : public std::streambuf {
public:
    explicit GeneratedSchedule(std::int64_t rows) : rows_(rows) {
        line_ = "id,bc,tc,load,fcu,fy,t,tpc,qa\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
    }

protected:
    int_type underflow() override {
        if (next_ == rows_) {
            return traits_type::eof();
        }
        MakeRow();
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    // Varied but realistic: columns 25 to 60 cm by up to 60 cm longer, working loads of
    // 50 to 400 t, the usual concretes and steels, trial pads of 40 to 80 cm and soils of
    // 1 to 3 kg/cm2. About half the rows need thicker pads, two on average.
    void MakeRow() {
        static constexpr std::string_view kFcu[] = {"200", "250", "300", "350"};
        static constexpr std::string_view kFy[] = {"2400", "2800", "3600", "4200"};
        static constexpr std::string_view kTpc[] = {"30", "40", "50"};
        static constexpr std::string_view kQa[] = {"1", "1.25", "1.5", "1.75", "2", "2.5", "3"};
        const int bc = 25 + 5 * Pick(8);
        line_.clear();
        line_ += 'C';
        Append(++next_);
        Append(bc);
        Append(bc + 5 * Pick(13));
        Append(50 + 5 * Pick(71));
        Append(kFcu[Pick(4)]);
        Append(kFy[Pick(4)]);
        Append(40 + 5 * Pick(9));
        Append(kTpc[Pick(3)]);
        Append(kQa[Pick(7)]);
        line_.back() = '\n';
    }

    // A field and the comma after it.
    void Append(std::int64_t number) {
        char digits[24];
        line_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        line_ += ',';
    }
    void Append(std::string_view text) {
        line_ += text;
        line_ += ',';
    }

    int Pick(int choices) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(choices));
    }

    std::int64_t rows_;
    std::int64_t next_ = 0;
    std::uint64_t state_ = 42;
    std::string line_;
};

class NullBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A field of /proc/self/status in kB, e.g. VmHWM, the peak resident memory.
double StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1));
        }
    }
    return 0;
}

void Schedule(benchmark::State& state, footing::cli::ScheduleFormat format, bool group) {
    const std::int64_t rows = state.range(0);
    footing::schedule::ScheduleSettings settings =
        footing::cli::ScheduleSettingsFrom(footing::cli::CliOptions());
    settings.format = format;
    settings.group = group;
    const double residentBefore = StatusKilobytes("VmRSS");
    NullBuffer sink;
    std::ostream out(&sink);
    std::ostream err(&sink);
    for (auto _ : state) {
        GeneratedSchedule schedule(rows);
        std::istream in(&schedule);
        benchmark::DoNotOptimize(footing::schedule::RunSchedule(in, settings, out, err));
    }
    state.counters["footings/s"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["VmHWM_kB"] = StatusKilobytes("VmHWM");
    state.counters["growth_kB"] = StatusKilobytes("VmHWM") - residentBefore;
}

void ScheduleMarkdown(benchmark::State& state) {
    Schedule(state, footing::cli::ScheduleFormat::Markdown, false);
}
BENCHMARK(ScheduleMarkdown)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void ScheduleCsv(benchmark::State& state) {
    Schedule(state, footing::cli::ScheduleFormat::Csv, false);
}
BENCHMARK(ScheduleCsv)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Grouping keeps every id, so its memory grows with the rows; shown for comparison.
void ScheduleGrouped(benchmark::State& state) {
    Schedule(state, footing::cli::ScheduleFormat::Markdown, true);
}
BENCHMARK(ScheduleGrouped)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Started without --benchmark_filter, the program starts itself once per benchmark with a
// filter for that one, waits for each and fails when any of them failed.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--benchmark_filter")) {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
    }
    int status = 0;
    for (const char* name : {"ScheduleMarkdown", "ScheduleCsv", "ScheduleGrouped"}) {
        std::vector<std::string> args(argv, argv + argc);
        args.push_back(std::string("--benchmark_filter=^") + name + "/");
        std::vector<char*> pointers;
        for (std::string& arg : args) {
            pointers.push_back(arg.data());
        }
        pointers.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execv("/proc/self/exe", pointers.data());
            _exit(127);
        }
        int childStatus = 0;
        if (child < 0 || waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0) {
            status = 1;
        }
    }
    return status;
}
