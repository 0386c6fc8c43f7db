// The keyboard BIOS in the page: keys come from the input queue, and the one
// wait of the core (asking again and again whether a key is there) becomes
// the page's wait, which draws the screen first. A paste reaches the program
// only while a field is being typed in; elsewhere its keys are dropped as
// they come to be taken.
#include "platform/keyboard.h"

#include "platform/web/input_queue.h"
#include "platform/web/mouse_state.h"
#include "platform/web/page.h"
#include "platform/web/screen_state.h"

namespace {

// Drops what nobody takes from the front: a paste outside a field, and the
// mouse's acts while no driver listens.
const web::Input* next_input() {
    for (;;) {
        const web::Input* next = web::queue_front();
        if (next == nullptr) return nullptr;
        bool dropped = next->kind == web::INPUT_PASTED ? !web::cursor_shown()
                       : next->kind == web::INPUT_PRESS || next->kind == web::INPUT_WHEEL
                           ? !web::mouse_listening()
                           : false;
        if (!dropped) return next;
        web::queue_pop();
    }
}

bool is_key(const web::Input* input) {
    return input->kind == web::INPUT_KEY || input->kind == web::INPUT_PASTED;
}

}  // namespace

// Nothing queued: the program has drawn all it will until the user acts.
bool bios_key_waiting() {
    const web::Input* next = next_input();
    while (next == nullptr) {
        page_wait_input();
        next = next_input();
    }
    return is_key(next);
}

// The mouse's acts in front of a key mean nothing where a key is read.
KeyCode bios_read_key() {
    for (;;) {
        bios_key_waiting();
        const web::Input* next = next_input();
        if (is_key(next)) {
            KeyCode key = next->key;
            web::queue_pop();
            return key;
        }
        web::queue_pop();
    }
}
