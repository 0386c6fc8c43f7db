/*
 * Runs the interactive session from menu lookup to process exit. Screen and mouse are set up
 * before the record is read, and the menus are looked up before that, because a failed read
 * already shows one of them. The main menu then repeats until a save or a quit ends the process.
 * Each ending here goes through leave_program, with the record operation's result as the exit
 * code.
 */
#include "app/interactive.h"

#include "app/colour_screen.h"
#include "app/items_editor.h"
#include "app/menu_choice.h"
#include "app/run_state.h"
#include "platform/process.h"
#include "screen/mouse.h"
#include "screen/script.h"
#include "screen/video_state.h"

namespace {

void find_menus() {
    MenuResource* resource = &cfgmenus;
    menus.main = find_menu(resource, "MAIN");
    menus.config = find_menu(resource, "CONFIG");
    menus.path = find_menu(resource, "PATH");
    menus.files = find_menu(resource, "FILES");
    menus.formsize = find_menu(resource, "FORMSIZE");
    menus.readerr = find_menu(resource, "READERR");
    menus.save = find_menu(resource, "SAVE");
    menus.writeerr = find_menu(resource, "WRITEERR");
    menus.quit = find_menu(resource, "QUIT");
    menus.openerr = find_menu(resource, "OPENERR");
    menus.badver = find_menu(resource, "BADVER");
    menus.restore = find_menu(resource, "RESTORE");
}

// A failure message stays on the screen after the program has ended.
[[noreturn]] void fail_with(Menu* message, uint8_t code) {
    if (message != nullptr) show_menu(message);
    leave_program(code);
}

// Returns only on RECORD_OK. The other cases need no break because fail_with does not return.
void read_record_or_leave() {
    uint8_t result = read_config_record(&config);
    switch (result) {
        case RECORD_OK:
            return;
        case RECORD_OPEN_FAILED:
            fail_with(menus.openerr, result);
        case RECORD_BAD_VERSION:
            fail_with(menus.badver, result);
        default:
            fail_with(menus.readerr, result);
    }
}

bool confirmed(Menu* question) { return run_menu(question) == ANSWER_YES; }

// Asks only if something has changed before. The flag is set afterwards in either case, since the
// defaults may differ from the record that was read.
void restore_defaults() {
    if (config_changed && !confirmed(menus.restore)) return;
    config = default_config;
    config_changed = true;
}

// Declining goes back to the main menu with the changes kept. Once confirmed, the process ends
// whether or not the write succeeds.
void save() {
    if (!confirmed(menus.save)) return;
    uint8_t result = write_config_record(&config);
    if (result == RECORD_OK) {
        blank_screen();
        leave_program(RECORD_OK);
    }
    fail_with(result == RECORD_OPEN_FAILED ? menus.openerr : menus.writeerr, result);
}

void quit() {
    if (config_changed && !confirmed(menus.quit)) return;
    blank_screen();
    leave_program(RECORD_OK);
}

}  // namespace

void leave_program(uint8_t code) {
    show_cursor();
    set_position(24, 1);
    mouse_end();
    process_exit(code);
}

void run_interactive() {
    find_menus();
    screen_init();
    mouse_init();
    set_position(25, 80);
    hide_cursor();
    blank_screen();
    read_record_or_leave();
    // Must follow the read, as the setting comes from the record.
    set_snow_check(config.flicker_free == 0x00);

    for (;;) {
        switch (run_menu(menus.main)) {
            case MAIN_ITEM_EDIT:
                edit_configuration();
                break;
            case MAIN_ITEM_COLOURS:
                colour_selection();
                break;
            case MAIN_ITEM_RESTORE:
                restore_defaults();
                break;
            case MAIN_ITEM_SAVE:
                save();
                break;
            case MAIN_ITEM_QUIT:
            // Esc gives 0, and so does a missing main menu; nothing has changed then, so quit()
            // leaves without asking.
            case 0:
                quit();
                break;
            default:
                break;
        }
    }
}
