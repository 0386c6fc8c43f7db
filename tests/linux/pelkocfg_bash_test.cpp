// The bash completion, as installed, in a non-interactive bash: what it
// offers for each word, from the program's own tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/linux/cli_support.h"
#include "tools/make_sample/sample_file.h"

namespace {

// Installed once, as cmake --install puts it.
class Completion : public ::testing::Test {
  protected:
    // The install result is kept rather than asserted here, so that SetUp can fail each test with
    // the output of the install.
    static void SetUpTestSuite() {
        prefix = new TempDir(false);
        install = run_program(CMAKE_COMMAND, {"--install", PELKO_BUILD_DIR, "--prefix", prefix->path()});
    }
    static void TearDownTestSuite() { delete prefix; }
    void SetUp() override { ASSERT_EQ(install.exit_code, 0) << install.out << install.err; }
    static std::string script() { return *prefix / "share/bash-completion/completions/pelkocfg"; }

    // COMPREPLY for the words typed so far, the last one the word completed,
    // each reply in [brackets]; the program as installed, by its full name.
    std::string replies(const std::vector<std::string>& words) {
        // Single quotes keep an empty word as a word of its own and stop the shell expanding
        // anything in it; a word must therefore hold no single quote itself.
        std::string typed;
        for (const std::string& word : words) typed += " '" + word + "'";
        const std::string program = *prefix / "bin/pelkocfg";
        // After -c the word bash becomes $0, so the script is $1 and the program $2. For the words
        // -C and d, COMP_WORDS has three entries and COMP_CWORD is 2; the function then gets the
        // program, d and -C, the same three arguments bash passes when Tab is pressed.
        const std::string command =
            "source \"$1\" && COMP_WORDS=(\"$2\"" + typed +
            ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && "
            "_pelkocfg \"$2\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\" "
            "&& printf '[%s]' \"${COMPREPLY[@]}\"";
        ProgramRun run = run_program("/bin/bash", {"-c", command, "bash", script(), program}, dir.path());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Given no replies, printf still uses its format once and prints [], which stands for an
        // empty list here.
        return run.out == "[]" ? "" : run.out;
    }
    static TempDir* prefix;
    static ProgramRun install;
    // Not static, unlike the install: each test starts with an empty working directory.
    TempDir dir{false};
};
TempDir* Completion::prefix = nullptr;
ProgramRun Completion::install;

TEST_F(Completion, IsTheCompletionOfTheCommand) {
    ProgramRun run =
        run_program("/bin/bash", {"-c", "source \"$1\" && complete -p pelkocfg", "bash", script()});
    EXPECT_EQ(run.out, "complete -F _pelkocfg pelkocfg\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(Completion, OffersWhatEachWordCanBe) {
    mkdir((dir / "dos").c_str(), 0755);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    // Bash by default breaks words at the equals sign, so a setting being typed comes as name, =
    // and value. The backslashes expected are part of the replies, since %s prints them unchanged.
    const struct Row {
        std::vector<std::string> words;
        std::string replies;
    } rows[] = {
        {{""}, "[-C][--help][--version][--show][--set][--set-defaults][--no-mouse][-h]"},
        {{"--s"}, "[--show][--set][--set-defaults]"},
        {{"-C", "dos", "--sh"}, "[--show]"},
        {{"-C", "d"}, "[dos]"},
        {{"--set", "sort_"}, "[sort_criteria=][sort_ascending=]"},
        {{"--set", "form_length=1", "Colour"}, "[colour_attributes=]"},
        {{"--set", "sort_criteria", "=", "d"}, "[DATE]"},
        {{"--set", "sort_criteria", "="}, "[NAME][EXTENSION][DATE][SIZE][UNSORTED]"},
        {{"--set", "file_display_format", "=", "t"}, "[THREE\\ COLUMNS][TWO\\ COLUMNS]"},
        {{"--set", "Name_Separator", "="}, "[\\\"\\ \\\"][\\\".\\\"]"},
        {{"--set", "support_path", "="}, ""},
        {{"--set", "form_length", "=", "6"}, ""},
        {{"--show", ""}, ""},
        {{"/H", ""}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(joined(row.words));
        EXPECT_EQ(replies(row.words), row.replies);
    }
}

// The names offered are the names --show prints, in its order.
TEST_F(Completion, NamesAreThoseOfShow) {
    write_file(dir / "PELKO.COM", sample_file_bytes());
    const std::string shown = run_pelkocfg({"--show"}, dir.path()).out;
    std::string names;
    // Each turn takes the text from the line start to the first " = ", then moves past the
    // newline, so an equals sign within a value is not taken for a name: "support_path = C:\PELKO"
    // adds [support_path=]. This relies on every line ending in a newline.
    for (size_t at = 0, end; (end = shown.find(" = ", at)) != std::string::npos;
         at = shown.find('\n', end) + 1)
        names += "[" + shown.substr(at, end - at) + "=]";
    EXPECT_EQ(replies({"--set", ""}), names);
}

}  // namespace
