/*
 * Starts a program as a child process with posix_spawnp, waits for it, and returns its exit
 * status, stdout and stderr in a CliProcess. Standard input comes from a named file or /dev/null,
 * and stdout and stderr each go to a temporary capture file that is read back once the child has
 * ended. The capture files last for a single RunProgram call and are unlinked when it returns.
 * RunCli points RunProgram at the built footing-cli path. FindProgram looks along PATH for an
 * executable regular file.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Passed to posix_spawnp so the child inherits the test process's environment, PATH included.
extern char** environ;

namespace footing::testing {

namespace {

// A file that the child's stdout or stderr goes to; files, unlike pipes, never block
// the child however much it writes.
class CaptureFile {
public:
    CaptureFile() {
        // mkstemp rewrites the trailing XXXXXX in place, so afterwards pattern holds the name of
        // the file it created and opened.
        std::string pattern = std::string(P_tmpdir) + "/footing-cli-XXXXXX";
        fd_ = mkstemp(pattern.data());
        if (fd_ < 0) {
            throw std::runtime_error("cannot create a capture file");
        }
        // The path is kept so that Contents can reopen the file by name and the destructor can
        // unlink it.
        path_ = pattern;
    }
    ~CaptureFile() {
        close(fd_);
        unlink(path_.c_str());
    }
    // Copying is deleted because two copies would close the same descriptor and unlink the same
    // file twice.
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int fd() const { return fd_; }

    std::string Contents() const {
        // Reopening by path reads from the start of the file, wherever the child's writes left the
        // shared descriptor's offset.
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace

std::vector<std::string> CliProcess::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH searches no directory, so the result is "".
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        // Errors such as an unreadable directory count as not found and do not throw.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

CliProcess RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& stdinPath) {
    CaptureFile out;
    CaptureFile err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // An empty stdinPath gives the child /dev/null, so any read gets end of file at once instead
    // of reading the test's own stdin.
    const std::string input = stdinPath.empty() ? "/dev/null" : stdinPath;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);

    // posix_spawnp takes non-const char pointers, so the path and the words are copied and argv
    // points into those copies, with the program path as argv[0] and a null pointer at the end.
    std::string program = path;
    std::vector<std::string> words = args;
    std::vector<char*> argv{program.data()};
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The file actions are destroyed before this throw, and the capture files are removed as they
    // go out of scope.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int wait = 0;
    // The wait comes before the reads below, so both capture files are complete when Contents
    // runs.
    waitpid(pid, &wait, 0);

    CliProcess result;
    // A child killed by a signal has no exit code and is reported as -1.
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    result.out = out.Contents();
    result.err = err.Contents();
    return result;
}

CliProcess RunCli(const std::vector<std::string>& args, const std::string& stdinPath) {
    return RunProgram(FOOTING_CLI_PATH, args, stdinPath);
}

}  // namespace footing::testing
