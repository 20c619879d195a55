#include "bench/support/Budget.h"

#include <cstdio>

namespace vorrel {
namespace {

class BudgetReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) print(run);
        std::fflush(stdout);
    }

    bool anyFailed = false;

private:
    void print(const Run& run) {
        const std::string& arguments = run.run_name.args;
        std::printf("%-56s", (run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments)).c_str());
        if (run.error_occurred) {
            anyFailed = true;
            std::printf("FAILED: %s\n", run.error_message.c_str());
            return;
        }

        const bool isTime = !run.counters.contains("figure");
        const double figure =
            isTime ? run.real_accumulated_time * 1e3 / run.iterations : run.counters.at("figure").value;
        const char* unit = isTime ? "ms" : run.report_label.c_str();
        std::printf("%10.3f %-7s ", figure, unit);
        if (const auto budget = run.counters.find("budget"); budget != run.counters.end()) {
            std::printf("budget %g %s%s", budget->second.value, unit, figure > budget->second.value ? "  OVER" : "");
        }
        std::printf("\n");
    }
};

}  // namespace

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.anyFailed ? 1 : 0;
}

}  // namespace vorrel
