/*
 * Keeps one launch recipe per program in a table indexed by PeerId. The dialog programs' rows are
 * filled during static initialisation from a PATH search, while pelkocfg's row stays blank until
 * set_pelkocfg runs, so that call has to come before its row is used. peer() returns a reference
 * into the table, so a reference taken earlier sees the later values.
 */
#include "peers.h"

#include <stdlib.h>
#include <unistd.h>

namespace {

// Empty PATH entries are skipped rather than read as the current directory. With "/bin", end is 4
// and at becomes 5, past the size, which ends the loop.
std::string on_path(const std::string& name) {
    const char* path = getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return "";
}

const char* const MENU_TITLE = "Pelko  Configuration  Utility";
const char* const FIELD_PROMPT = "Enter new Pelko directory path";

// The main menu's five functions, as the dialog programs' tag/item pairs.
std::vector<std::string> dialog_menu(const std::string& program) {
    return {program, "--menu", MENU_TITLE, "20", "60", "5",
            "M",     "Modify Pelko Configuration Items",
            "D",     "Display Color Selection",
            "R",     "Restore Default Configuration",
            "S",     "Save Configuration and Exit",
            "Q",     "Quit Without Saving Changes"};
}

std::vector<std::string> dialog_field(const std::string& program) {
    return {program, "--inputbox", FIELD_PROMPT, "10", "60", "C:\\PELKO"};
}

Peer dialog_peer(const char* name) {
    Peer p;
    p.name = name;
    p.program = on_path(name);
    // A program not found keeps its argument lists empty too; callers test program before starting
    // it.
    if (p.program.empty()) return p;
    p.menu = dialog_menu(p.program);
    p.field = dialog_field(p.program);
    p.menu_ready = "Quit Without Saving Changes";
    p.field_ready = "C:\\PELKO";
    return p;
}

// Row order must match PeerId's enumerators.
Peer peers[PEER_COUNT] = {Peer(), dialog_peer("dialog"), dialog_peer("whiptail")};
std::string directory;

}  // namespace

const Peer& peer(PeerId id) { return peers[id]; }

void set_pelkocfg(const std::string& path, const std::string& run_directory) {
    Peer& p = peers[PEER_PELKOCFG];
    p.name = "pelkocfg";
    p.program = path;
    p.menu = {path};
    p.field = {path};
    p.field_keys = "m\r";  // the items editor, then the path field
    p.menu_ready = "Quit Without Saving Changes";
    p.field_ready = FIELD_PROMPT;
    directory = run_directory;
}

const std::string& pelkocfg_directory() { return directory; }
