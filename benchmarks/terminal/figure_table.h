// Every counter of every benchmark run, gathered into one table at the end:
// a row per counter, a column per program (the part of a benchmark's name
// after its first '/': "MenuMove/dialog"; no such part is pelkocfg's).
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// What a counter's row says, and the goal it is held to. A goal relative to
// another counter is factor times pelkocfg's value of that counter.
struct FigureGoal {
    std::string label;
    std::string goal = "";         // fixed text, or what follows a relative goal
    std::string relative_to = "";  // empty: the goal is fixed
    double factor = 1.0;
};
void describe_figure(const std::string& counter, const FigureGoal& goal);

class FigureTable : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Row {
        std::string counter;
        std::map<std::string, double> values;  // by program
    };
    Row& row(const std::string& counter);
    std::vector<Row> rows;
    std::vector<std::string> programs;
    std::map<std::string, std::string> skipped;  // program: why
};
