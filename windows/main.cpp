// The Windows console program: the shell front end's command line, read
// from the UTF-16 command line as UTF-8, on the Windows hosts.
#include <windows.h>

#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/windows/wide_text.h"
#include "shell/directory_option.h"
#include "shell/long_options.h"
#include "shell/path_option.h"
#include "windows/interactive_start.h"

namespace {

// No colour samples: --show is plain text on a console as in a pipe.
AttributeSample no_samples() { return nullptr; }

const ShellProgram WINDOWS_PROGRAM = {start_interactive, no_samples};

}  // namespace

int main() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8_from_utf16(reinterpret_cast<const char16_t*>(wide[i])));
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    int argc = count;
    const char* const* argv = pointers.data();
    // After the -C options the last directory stands where the program's
    // name was: the modes look at the arguments from argv[1] on.
    const int entered = enter_directories(argc, argv);
    argc -= entered;
    argv += entered;
    if (argc > 1 && argv[1][0] == '-') run_long_option(argc, argv, WINDOWS_PROGRAM);
    if (command_line_mode(argc, argv)) run_slash_option(argv[1]);
    start_interactive(true);
}
