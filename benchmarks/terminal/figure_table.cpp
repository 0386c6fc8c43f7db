/*
 * Collects benchmark counters as runs are reported and prints them side by side at the end.
 * ReportRuns files each value under its counter and program, keeping rows and columns in order of
 * first appearance. Finalize turns them into text, measures the columns and prints them. Labels
 * and goals come from describe_figure, which must be called before Finalize to have an effect.
 */
#include "figure_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Built on first use, so describe_figure also works during static initialisation.
std::map<std::string, FigureGoal>& goals() {
    static std::map<std::string, FigureGoal> all;
    return all;
}

// Stops at a second slash: "MenuMove/dialog/80" still gives "dialog".
std::string program_of(const std::string& function_name) {
    size_t slash = function_name.find('/');
    if (slash == std::string::npos) return "pelkocfg";
    size_t end = function_name.find('/', slash + 1);
    return function_name.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
}

// 3.04 prints as 3, 3.4 as 3.4 and 123.4 as 123. Ratios keep two decimals, since 1.04 would
// otherwise print as 1.
std::string number(double value, bool ratio = false) {
    char text[32];
    if (ratio)
        snprintf(text, sizeof text, "%.2f", value);
    else if (std::fabs(value - std::round(value)) < 0.05 || std::fabs(value) >= 100)
        snprintf(text, sizeof text, "%.0f", value);
    else
        snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Display width of UTF-8 text: one column per character.
size_t width(const std::string& s) {
    size_t w = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
    for (unsigned char c : s) w += (c & 0xC0) != 0x80;
    return w;
}

// The comparison keeps the unsigned subtraction from wrapping when the text is already wider.
std::string padded(const std::string& s, size_t w) { return s + std::string(w > width(s) ? w - width(s) : 0, ' '); }

}  // namespace

void describe_figure(const std::string& counter, const FigureGoal& goal) { goals()[counter] = goal; }

// The reference points into a vector, so it holds only until another row is added.
FigureTable::Row& FigureTable::row(const std::string& counter) {
    for (Row& r : rows)
        if (r.counter == counter) return r;
    rows.push_back({counter, {}});
    return rows.back();
}

void FigureTable::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        std::string program = program_of(run.run_name.function_name);
        // Done before the error check, so that a skipped program still gets its column.
        if (std::find(programs.begin(), programs.end(), program) == programs.end()) programs.push_back(program);
        if (run.error_occurred) {
            skipped[program] = run.error_message;
            continue;
        }
        // When a program reports the same counter again, the last value replaces the earlier one.
        for (const auto& [name, counter] : run.counters) row(name).values[program] = counter.value;
    }
}

void FigureTable::Finalize() {
    ConsoleReporter::Finalize();
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> heading = {"figure"};
    for (const std::string& p : programs) heading.push_back(p);
    heading.push_back("goal");
    table.push_back(heading);
    for (const Row& r : rows) {
        auto described = goals().find(r.counter);
        std::vector<std::string> line = {described != goals().end() ? described->second.label : r.counter};
        for (const std::string& p : programs) {
            auto v = r.values.find(p);
            // The size check comes first because a shorter name would make the start position
            // wrap.
            bool ratio = r.counter.size() > 6 && r.counter.compare(r.counter.size() - 6, 6, "_ratio") == 0;
            line.push_back(v != r.values.end() ? number(v->second, ratio) : skipped.count(p) ? "skipped" : "-");
        }
        std::string goal;
        if (described != goals().end()) {
            const FigureGoal& g = described->second;
            goal = g.goal;
            if (!g.relative_to.empty()) {
                // Searched once all rows are in, so the order of the benchmarks does not matter.
                // With factor 1.5 and a pelkocfg value of 20, the goal reads "<= 30" and then the
                // fixed text; without a base value only the fixed text is shown.
                auto base = std::find_if(rows.begin(), rows.end(),
                                         [&](const Row& x) { return x.counter == g.relative_to; });
                if (base != rows.end() && base->values.count("pelkocfg"))
                    goal = "<= " + number(g.factor * base->values.at("pelkocfg")) + " " + g.goal;
            }
        }
        line.push_back(goal);
        table.push_back(line);
    }
    std::vector<size_t> widths(heading.size(), 0);
    for (const auto& line : table)
        for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], width(line[i]));
    FILE* out = stdout;
    fprintf(out,
            "\nSide by side, from this run (80x25 pseudo-terminal, TERM=xterm-256color; the columns named by a\n"
            "terminal type are pelkocfg on that type):\n\n");
    for (const auto& line : table) {
        std::string text;
        // Two more than the widest entry, which keeps neighbouring columns apart.
        for (size_t i = 0; i < line.size(); ++i) text += padded(line[i], widths[i] + 2);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        fprintf(out, "%s\n", text.c_str());
    }
    for (const auto& [program, why] : skipped) fprintf(out, "\n%s skipped: %s", program.c_str(), why.c_str());
    fprintf(out, "\n");
}
