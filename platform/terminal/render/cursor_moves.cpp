/*
 * Builds the candidate moves from the cursor's spot to a target cell and keeps the one with the
 * fewest bytes. The absolute move is the starting candidate; against it stand home, a vertical
 * plus a horizontal move, and a carriage return followed by both. Each axis is worked out
 * separately by the same helper.
 */
#include "platform/terminal/render/cursor_moves.h"

namespace {

// A one-step move that is a control, not a printing character; and not a
// line feed, which scrolls at the bottom of a scrolling region.
bool usable_step(const std::string& step) {
    return !step.empty() && static_cast<unsigned char>(step[0]) < 0x20 && step != "\n";
}

// On equal length the earlier candidate stays, so the order of the calls settles ties.
void keep_shorter(std::string* best, bool* have, const std::string& candidate) {
    if (!*have || candidate.size() < best->size()) {
        *best = candidate;
        *have = true;
    }
}

// Moves along one line (or one column): the counted form, the one-step form
// repeated, or straight to the position.
std::string along(int from, int to, const std::string& forward, const std::string& forward_step,
                  const std::string& back, const std::string& back_step, const std::string& absolute,
                  bool* possible) {
    std::string best;
    // No distance to cover counts as possible with an empty string, so the other axis can still be
    // used alone.
    bool have = from == to;
    if (have) {
        *possible = true;
        return best;
    }
    int n = from < to ? to - from : from - to;
    const std::string& counted = from < to ? forward : back;
    const std::string& step = from < to ? forward_step : back_step;
    if (!counted.empty()) keep_shorter(&best, &have, caps_expand(counted, n));
    // The bound of 16 bytes keeps the repeated string small: a one-byte step may cover 16 cells, a
    // three-byte step only 5.
    if (usable_step(step) && step.size() * static_cast<size_t>(n) <= 16) {
        std::string steps;
        for (int i = 0; i < n; ++i) steps += step;
        keep_shorter(&best, &have, steps);
    }
    if (!absolute.empty()) keep_shorter(&best, &have, caps_expand(absolute, to));
    *possible = have;
    return best;
}

}  // namespace

std::string cursor_move(const TerminalCaps& caps, CursorSpot from, int row, int column) {
    std::string best = caps_expand(caps.cup, row, column);
    bool have = !best.empty();
    if (row == 0 && column == 0 && !caps.home.empty()) keep_shorter(&best, &have, caps.home);
    // Relative moves need a known start; without one only the absolute candidates, cup or home,
    // can be returned.
    if (!from.known || (from.row == row && from.column == column)) return from.known ? "" : best;

    bool down_ok = false, across_ok = false, from_start_ok = false;
    std::string down = along(from.row, row, caps.cud, caps.cud1, caps.cuu, caps.cuu1, caps.vpa, &down_ok);
    std::string across =
        along(from.column, column, caps.cuf, caps.cuf1, caps.cub, caps.cub1, caps.hpa, &across_ok);
    if (down_ok && across_ok) keep_shorter(&best, &have, down + across);
    if (down_ok && usable_step(caps.cr)) {
        // The carriage return leaves the cursor at column 0 and the vertical move keeps it there,
        // so this part is measured from 0 and not from from.column.
        std::string from_start = along(0, column, caps.cuf, caps.cuf1, caps.cub, caps.cub1, caps.hpa, &from_start_ok);
        if (from_start_ok) keep_shorter(&best, &have, caps.cr + down + from_start);
    }
    return best;
}
