#include "platform/terminal/input/key_decoder.h"

#include <string.h>

#include "platform/common/pc_keys.h"
#include "platform/text/locale_text.h"

namespace {

enum : uint8_t { ESC = 0x1B };
enum : size_t { PARAMETER_MAX = 4 };

DecodedKey more() { return {0, 0}; }
DecodedKey drop(size_t length) { return {static_cast<uint8_t>(length), 0}; }
DecodedKey key(size_t length, uint16_t code) { return {static_cast<uint8_t>(length), code}; }

// xterm encodes modifiers as 1 + a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
uint8_t modifiers_of(unsigned parameter) {
    if (parameter < 2) return 0;
    unsigned bits = parameter - 1;
    uint8_t modifiers = 0;
    if (bits & 1) modifiers |= KEY_MOD_SHIFT;
    if (bits & (2 | 8)) modifiers |= KEY_MOD_ALT;
    if (bits & 4) modifiers |= KEY_MOD_CTRL;
    return modifiers;
}

DecodedKey named(size_t length, uint8_t name, uint8_t modifiers) {
    return key(length, named_key_code(name, modifiers));
}

// The final letters shared by CSI and SS3 sequences.
bool letter_key(uint8_t final, uint8_t* name) {
    switch (final) {
        case 'A':
            *name = NAMED_UP;
            return true;
        case 'B':
            *name = NAMED_DOWN;
            return true;
        case 'C':
            *name = NAMED_RIGHT;
            return true;
        case 'D':
            *name = NAMED_LEFT;
            return true;
        case 'H':
            *name = NAMED_HOME;
            return true;
        case 'F':
            *name = NAMED_END;
            return true;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            *name = static_cast<uint8_t>(NAMED_F1 + (final - 'P'));
            return true;
        default:
            return false;
    }
}

// CSI n ~ as sent by xterm, the Linux console, screen and rxvt.
bool tilde_key(unsigned number, uint8_t* name, uint8_t* modifiers) {
    switch (number) {
        case 1:
        case 7:
            *name = NAMED_HOME;
            return true;
        case 2:
            *name = NAMED_INSERT;
            return true;
        case 3:
            *name = NAMED_DELETE;
            return true;
        case 4:
        case 8:
            *name = NAMED_END;
            return true;
        case 5:
            *name = NAMED_PAGE_UP;
            return true;
        case 6:
            *name = NAMED_PAGE_DOWN;
            return true;
        default:
            break;
    }
    static const uint8_t function_numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (uint8_t i = 0; i < 12; ++i) {
        if (function_numbers[i] == number) {
            *name = static_cast<uint8_t>(NAMED_F1 + i);
            return true;
        }
    }
    // The Linux console and rxvt send Shift+F3 to Shift+F10 as F13 to F20
    // (their Shift+F1 and F2 are F11 and F12 again).
    static const uint8_t shifted_numbers[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (uint8_t i = 0; i < 8; ++i) {
        if (shifted_numbers[i] == number) {
            *name = static_cast<uint8_t>(NAMED_F1 + 2 + i);
            *modifiers |= KEY_MOD_SHIFT;
            return true;
        }
    }
    return false;
}

struct Parameters {
    unsigned value[PARAMETER_MAX];
    size_t count;
    bool private_marker;
};

// Reads "n;n;n" (sub-parameters after ':' ignored). Values saturate.
Parameters parse_parameters(const uint8_t* bytes, size_t length) {
    Parameters p = {{0, 0, 0, 0}, 0, false};
    bool in_subparameter = false;
    if (length == 0) return p;
    p.count = 1;
    for (size_t i = 0; i < length; ++i) {
        uint8_t b = bytes[i];
        if (b >= '0' && b <= '9') {
            if (in_subparameter || p.count > PARAMETER_MAX) continue;
            unsigned& v = p.value[p.count - 1];
            v = v > 100000 ? v : v * 10 + (b - '0');
        } else if (b == ';') {
            in_subparameter = false;
            ++p.count;
        } else if (b == ':') {
            in_subparameter = true;
        } else {
            p.private_marker = true;  // '<' '=' '>' '?': replies and mouse reports
        }
    }
    if (p.count > PARAMETER_MAX) p.count = PARAMETER_MAX;
    return p;
}

DecodedKey csi_key(size_t length, const Parameters& p, uint8_t final) {
    if (p.private_marker) return drop(length);
    uint8_t modifiers = p.count >= 2 ? modifiers_of(p.value[1]) : 0;
    uint8_t name = 0;
    if (letter_key(final, &name)) return named(length, name, modifiers);
    switch (final) {
        case 'Z':
            return named(length, NAMED_TAB, KEY_MOD_SHIFT);
        case 'a':
        case 'b':
        case 'c':
        case 'd':  // rxvt: Shift+arrows
            return named(length, static_cast<uint8_t>(NAMED_UP + (final - 'a')), KEY_MOD_SHIFT);
        case '~':
        case '$':
        case '^':
        case '@': {
            if (p.count == 0) return drop(length);
            if (final == '~' && p.count == 1 && (p.value[0] == 200 || p.value[0] == 201))
                return DecodedKey{static_cast<uint8_t>(length), 0,
                                  p.value[0] == 200 ? PASTE_START : PASTE_END};
            if (final == '~' && p.value[0] == 27 && p.count >= 3)  // xterm modifyOtherKeys
                return key(length, character_key_code(p.value[2], modifiers_of(p.value[1])));
            // rxvt marks Shift, Ctrl and Ctrl+Shift by the final byte.
            if (final == '$') modifiers |= KEY_MOD_SHIFT;
            if (final == '^') modifiers |= KEY_MOD_CTRL;
            if (final == '@') modifiers |= KEY_MOD_CTRL | KEY_MOD_SHIFT;
            if (tilde_key(p.value[0], &name, &modifiers)) return named(length, name, modifiers);
            return drop(length);
        }
        case 'u':  // CSI code ; modifiers u
            if (p.count == 0) return drop(length);
            return key(length, character_key_code(p.value[0], modifiers));
        default:
            return drop(length);
    }
}

// The byte classes of a control sequence: parameters, intermediates, the final byte.
bool parameter_byte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool intermediate_byte(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool final_byte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool sequence_byte(uint8_t b) { return parameter_byte(b) || intermediate_byte(b); }

bool digits_only(const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (bytes[i] < '0' || bytes[i] > '9') return false;
    return true;
}

DecodedKey runs_on(size_t length) { return {static_cast<uint8_t>(length), 0, PASTE_NONE, true}; }

DecodedKey with_report(size_t length, MouseReport report) {
    DecodedKey d = drop(length);
    d.mouse = report.act;
    d.row = report.row;
    d.column = report.column;
    return d;
}

// ESC [ < button ; column ; row, then M for a press or m for a release.
DecodedKey sgr_report(const uint8_t* bytes, size_t length, uint8_t final) {
    return with_report(length, sgr_mouse_report(bytes + 3, length - 4, final == 'm'));
}

// ESC [ M and three bytes: the report of mode 1000 where 1006 is missing.
DecodedKey old_report(const uint8_t* bytes, size_t count, bool final) {
    enum : size_t { LENGTH = 6 };
    if (count < LENGTH) return final ? drop(count) : more();
    return with_report(LENGTH, old_mouse_report(bytes + 3));
}

// ESC [ ... : parameter bytes, intermediate bytes, one final byte. No key
// sends intermediate bytes, nor parameters after them: such a sequence
// means nothing and is dropped whole.
DecodedKey decode_csi(const uint8_t* bytes, size_t count, bool final, bool pasting) {
    if (count == 2) return final ? key(2, character_key_code('[', KEY_MOD_ALT)) : more();
    // Left on by another program or not, a report is one: its three bytes are no keys.
    if (!pasting && bytes[2] == 'M') return old_report(bytes, count, final);
    if (bytes[2] == '[') {  // Linux console F1 to F5: ESC [ [ A to E
        if (count == 3) return final ? drop(3) : more();
        uint8_t b = bytes[3];
        if (b >= 'A' && b <= 'E') return named(4, static_cast<uint8_t>(NAMED_F1 + (b - 'A')), 0);
        return drop(b >= 0x40 && b <= 0x7E ? 4 : 3);
    }
    size_t i = 2;
    bool intermediates = false;
    while (i < count && i < KEY_SEQUENCE_MAX) {
        uint8_t b = bytes[i];
        // rxvt ends its shifted keys with '$', an intermediate byte, right after the key's number.
        bool rxvt_shifted = b == '$' && i > 2 && !intermediates && digits_only(bytes + 2, i - 2);
        if (rxvt_shifted || final_byte(b)) {
            if (intermediates) return drop(i + 1);
            if (bytes[2] == '<' && (b == 'M' || b == 'm')) return sgr_report(bytes, i + 1, b);
            return csi_key(i + 1, parse_parameters(bytes + 2, i - 2), b);
        }
        if (!sequence_byte(b)) return drop(i);  // a byte that cannot be in the sequence ends it unread
        intermediates |= intermediate_byte(b);
        ++i;
    }
    if (i >= KEY_SEQUENCE_MAX) return runs_on(i);
    return final ? drop(count) : more();
}

// ESC O x, with an optional modifier number before x; read like a CSI
// sequence, so that nothing of a longer one becomes keys.
DecodedKey decode_ss3(const uint8_t* bytes, size_t count, bool final) {
    if (count == 2) return final ? key(2, character_key_code('O', KEY_MOD_ALT)) : more();
    size_t i = 2;
    while (i < count && i < KEY_SEQUENCE_MAX && sequence_byte(bytes[i])) ++i;
    if (i >= KEY_SEQUENCE_MAX) return runs_on(i);
    if (i == count) return final ? drop(count) : more();
    uint8_t b = bytes[i];
    if (!final_byte(b)) return drop(i);
    size_t length = i + 1;
    if (!digits_only(bytes + 2, i - 2)) return drop(length);
    Parameters p = parse_parameters(bytes + 2, i - 2);
    unsigned parameter = p.count > 0 ? p.value[0] : 0;
    uint8_t name = 0;
    if (letter_key(b, &name)) return named(length, name, modifiers_of(parameter));
    if (b >= 'a' && b <= 'd')  // rxvt: Ctrl+arrows
        return named(length, static_cast<uint8_t>(NAMED_UP + (b - 'a')), KEY_MOD_CTRL);
    // Keypad in application mode, Num Lock on: digit keys give their digit.
    static const uint16_t keypad[] = {
        0x372A, 0x4E2B, 0x0000, 0x4A2D, 0x532E, 0x352F,                  // j-o: * + , - . /
        0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34, 0x4C35, 0x4D36, 0x4737,  // p-w: 0-7
        0x4838, 0x4939,                                                  // x-y: 8 9
    };
    if (b >= 'j' && b <= 'y') return key(length, keypad[b - 'j']);
    if (b == 'M') return named(length, NAMED_ENTER, 0);
    return drop(length);
}

// One character in the locale's set; a malformed one drops its first byte.
DecodedKey decode_text(const uint8_t* bytes, size_t count, bool final) {
    char32_t c = 0;
    const int length = locale_decode(bytes, count, &c);
    if (length == LOCALE_NEEDS_MORE) return final ? drop(1) : more();
    // Bytes past ASCII give no ASCII character, so never a control key.
    if (length == 0 || c < 0x80) return drop(1);
    return key(static_cast<size_t>(length), character_key_code(c, 0));
}

}  // namespace

DecodedKey decode_key(const uint8_t* bytes, size_t count, bool final, bool pasting) {
    if (count == 0) return more();
    uint8_t b = bytes[0];
    if (b >= 0x80) return decode_text(bytes, count, final);
    if (b != ESC) return key(1, byte_key_code(b));
    if (count == 1) return final ? named(1, NAMED_ESCAPE, 0) : more();
    uint8_t next = bytes[1];
    if (next == '[') return decode_csi(bytes, count, final, pasting);
    if (next == 'O') return decode_ss3(bytes, count, final);
    // ESC before a key is how terminals send Alt with it.
    uint16_t alt = next < 0x80 && next != ESC ? character_key_code(next, KEY_MOD_ALT) : 0;
    if (alt != 0) return key(2, alt);
    return named(1, NAMED_ESCAPE, 0);
}

namespace {

// The rest of an overlong sequence: bytes up to its final byte are
// dropped, and so is the final byte. Any other byte ends it unread.
size_t skip_sequence_rest(KeyStream* stream, const uint8_t* bytes, size_t count) {
    size_t i = 0;
    while (i < count && sequence_byte(bytes[i])) ++i;
    if (i == count) return i;
    stream->skipping = false;
    return final_byte(bytes[i]) ? i + 1 : i;
}

void mark_paste(KeyStream* stream, uint8_t paste) {
    if (paste == PASTE_NONE) return;
    stream->pasting = paste == PASTE_START;
    stream->stalled = false;
}

// The escape delay ran out on bytes that begin a sequence (d is what they
// give then): they are kept, so that the rest of it is known when it comes.
void remember_cut(KeyStream* stream, const uint8_t* bytes, size_t count, const DecodedKey& d) {
    if (bytes[0] != ESC || d.length != count || count >= KEY_SEQUENCE_MAX) return;
    if (decode_key(bytes, count, false, stream->pasting).length != 0) return;  // complete as it is
    memcpy(stream->cut, bytes, count);
    stream->cut_length = static_cast<uint8_t>(count);
}

enum : size_t { WAIT_FOR_MORE = static_cast<size_t>(-1) };

// Bytes after a sequence the delay cut off: those that continue it are its
// rest, used and dropped (only a paste mark still marks); any other byte
// ends the cut and is read as ever (0 used). A lone Esc goes on only with
// the [ or O that every sequence of a key or report has next.
size_t continue_cut(KeyStream* stream, const uint8_t* bytes, size_t count, bool final) {
    const size_t kept = stream->cut_length;
    if (kept == 1 && bytes[0] != '[' && bytes[0] != 'O') {
        stream->cut_length = 0;
        return 0;
    }
    uint8_t joined[2 * KEY_SEQUENCE_MAX];
    const size_t added = count < sizeof joined - kept ? count : sizeof joined - kept;
    memcpy(joined, stream->cut, kept);
    memcpy(joined + kept, bytes, added);
    const DecodedKey d = decode_key(joined, kept + added, false, stream->pasting);
    if (d.length == 0) {
        if (!final) return WAIT_FOR_MORE;
        // Cut off again: all of it is kept (a sequence waits for more only
        // while it is shorter than KEY_SEQUENCE_MAX).
        memcpy(stream->cut + kept, bytes, added);
        stream->cut_length = static_cast<uint8_t>(kept + added);
        return added;
    }
    stream->cut_length = 0;
    if (d.length <= kept) return 0;
    if (d.runs_on) stream->skipping = true;
    mark_paste(stream, d.paste);
    return d.length - kept;
}

}  // namespace

size_t decode_keys(KeyStream* stream, const uint8_t* bytes, size_t count, bool final, StreamKey* keys,
                   size_t room, size_t* decoded) {
    size_t used = 0, stored = 0;
    while (used < count && stored < room) {
        if (stream->skipping) {
            used += skip_sequence_rest(stream, bytes + used, count - used);
            continue;
        }
        if (stream->cut_length > 0) {
            const size_t rest = continue_cut(stream, bytes + used, count - used, final);
            if (rest == WAIT_FOR_MORE) break;
            used += rest;
            continue;
        }
        // No report comes inside a paste: there ESC [ M is three bytes of
        // text, and must not eat the end mark after it.
        DecodedKey d = decode_key(bytes + used, count - used, final, stream->pasting);
        if (d.length == 0) break;
        if (final) remember_cut(stream, bytes + used, count - used, d);
        used += d.length < count - used ? d.length : count - used;
        if (d.runs_on) stream->skipping = true;
        mark_paste(stream, d.paste);
        if (d.key != 0 && (!stream->pasting || is_typed_character(d.key))) {
            // After a stalled paste only a key that is not text is surely typed.
            const bool text = is_typed_character(d.key);
            if (stream->stalled && !text) stream->stalled = false;
            keys[stored++] = {d.key, stream->pasting || stream->stalled};
        } else if (d.mouse != MOUSE_NONE && stream->mouse && !stream->pasting) {
            stream->stalled = false;
            keys[stored++] = {0, false, d.mouse, d.row, d.column};
        }
    }
    *decoded = stored;
    return used;
}

bool key_stream_waits_for_quiet(const KeyStream& stream) {
    return stream.pasting || stream.skipping || stream.cut_length > 0;
}

void key_stream_quiet(KeyStream* stream) {
    if (stream->pasting) stream->stalled = true;
    stream->pasting = false;
    stream->skipping = false;
    stream->cut_length = 0;
}
