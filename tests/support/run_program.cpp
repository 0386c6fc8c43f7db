/*
 * Runs the child with its standard streams on /dev/null and two files, polls until it ends or its
 * time is up, then reads the files back. A file, unlike a pipe, doesn't block its writer for want
 * of a reader, so nothing need be read while the child runs; capture removes both on return.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, int time_limit) {
    // Output goes to files outside the program's directory, so the directory
    // holds only what the test put there.
    TempDir capture(false);
    const std::string out_path = capture / "out";
    const std::string err_path = capture / "err";

    std::vector<char*> argv;
    // execvp takes char* but doesn't write through it.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            (!directory.empty() && chdir(directory.c_str()) != 0))
            _exit(126);
        // A relative path with a slash counts from directory, entered above; 127 tells of a failed
        // start, 126 of a failed setup.
        execvp(program.c_str(), argv.data());
        _exit(127);
    }

    int status = 0;
    bool timed_out = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(time_limit);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Waits for the killed child to be reaped, so that it leaves no zombie.
            waitpid(child, &status, 0);
            timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ProgramRun run;
    // timed_out goes first, as the killed child would otherwise read as 137, 128 + SIGKILL's 9.
    run.exit_code = timed_out             ? -1
                    : WIFEXITED(status)   ? WEXITSTATUS(status)
                    : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                          : -1;
    Bytes out = read_file(out_path);
    Bytes err = read_file(err_path);
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    return run;
}
