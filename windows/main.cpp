// The Windows console program: the shell front end's command line, read
// from the UTF-16 command line as UTF-8, on the Windows hosts.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "shell/shell_main.h"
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
    run_shell_program(count, pointers.data(), WINDOWS_PROGRAM);
}
