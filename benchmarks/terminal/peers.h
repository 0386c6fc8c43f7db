// The programs measured side by side: pelkocfg, and two dialog programs
// from the distribution doing the same kind of work (a menu, a text field).
#pragma once
#include <string>
#include <vector>

enum PeerId { PEER_PELKOCFG, PEER_DIALOG, PEER_WHIPTAIL, PEER_COUNT };

struct Peer {
    const char* name;
    std::string program;  // full path; empty when not installed
    // Starts on a menu of five items with the first one highlighted.
    std::vector<std::string> menu;
    // Starts on a text field (after field_keys, typed once the menu is up).
    std::vector<std::string> field;
    std::string field_keys;
    std::string menu_ready;   // shown once the menu is drawn
    std::string field_ready;  // shown once the field is drawn
};

// pelkocfg runs in directory, which must hold a PELKO.COM.
const Peer& peer(PeerId id);
void set_pelkocfg(const std::string& path, const std::string& directory);
const std::string& pelkocfg_directory();
