// What the command-line tests share: running the real program in a scratch
// directory and judging the one-line reasons it gives on standard error.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

using Args = std::vector<std::string>;

// "[a] [b] " for a trace.
std::string joined(const Args& args);

ProgramRun run_pelkocfg(const Args& args, const std::string& directory);

// One line, "pelkocfg: " first, holding every piece.
::testing::AssertionResult is_reason(const std::string& err, const std::vector<std::string>& pieces);

// The same record with every setting outside its item's list or range, and
// a 51-byte path with no NUL, so that any change shows.
ConfigRecord odd_record();
