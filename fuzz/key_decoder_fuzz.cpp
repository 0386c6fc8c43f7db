// The terminal host's key stream on any bytes, twice over.
//
// As they are: the key-stream loop (decode_keys), read whole or in pieces as
// read() may hand them over, into a key queue with only a little room left,
// as the host's may be. Nothing is read past the bytes, the stream is always
// used up once no more bytes are coming, and the keys do not depend on the
// pieces or on the room.
//
// As what a person and a terminal send: bursts of typed bytes, pastes
// (some of which never get their end mark), and control sequences the
// program has no key for, of any length; the host's key queue takes them,
// and a program whose Enter opens and closes a field takes its keys. A paste
// reaches the program only while the field is open, whatever came before it
// in the same burst; a typed key always does; a control sequence gives one
// key at most and none when it means nothing, and no byte of it is a key of
// its own: every burst gives the keys it gives alone. Between bursts the
// quiet time passes. A paste cut short stalls: the text typed after it is
// still a paste's until a key that is not text, or the next paste.
//
// With bit 6 of the first byte a slow link stalls inside each control
// sequence, past the Esc delay and within the quiet time, once or twice:
// the bytes before the first stall give what the delay makes of them (a
// lone Esc the Esc key, ESC [ and ESC O their Alt keys, longer ones
// nothing), and the rest of the sequence gives nothing.
//
// Reports come among the rest, well-formed or not, in 1006's form and in
// 1000's own, with a number left out at times. Where the terminal reports
// the mouse (bit 7 of the first byte), each gives the act a model of xterm's
// reports finds in it, on its cell, or nothing, never a key, never inside a
// paste, and numbers however huge come out at most FFFFh; where it does
// not, each gives nothing at all.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/common/pc_keys.h"
#include "platform/keyboard.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/input/key_queue.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool same_keys(const std::vector<StreamKey>& a, const std::vector<StreamKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StreamKey& x, const StreamKey& y) {
        return x.code == y.code && x.pasted == y.pasted && x.mouse == y.mouse && x.row == y.row &&
               x.column == y.column;
    });
}

// What any entry of the stream must be: a key, or an act of the mouse on a
// cell, not pasted, and only where the terminal reports the mouse.
void check_entries(const KeyStream& stream, const std::vector<StreamKey>& keys) {
    for (const StreamKey& k : keys) {
        if (k.mouse == MOUSE_NONE) {
            fuzz_check(k.code != 0, "a key has a code");
            continue;
        }
        fuzz_check(stream.mouse, "no act of the mouse where the terminal does not report it");
        fuzz_check(k.mouse <= MOUSE_WHEEL_DOWN, "a press or a notch of the wheel");
        fuzz_check(k.code == 0 && !k.pasted, "an act is no key, and never pasted");
        fuzz_check(k.row >= 1 && k.column >= 1, "an act is on a cell, 1-based");
    }
}

// A key or an act of the mouse as one number, for comparing what came.
using Event = uint64_t;
Event event_of(const StreamKey& k) {
    if (k.mouse == MOUSE_NONE) return k.code;
    return Event{k.mouse} << 32 | Event{k.row} << 16 | k.column;
}

// What has arrived, through decode_keys as the host calls it: again with an
// emptied queue each time the queue filled up.
void decode_pending(KeyStream* stream, Bytes& pending, bool final, size_t room,
                    std::vector<StreamKey>& keys) {
    for (;;) {
        // Exactly the pending bytes on the heap, so a read past them is caught.
        Bytes exact(pending.begin(), pending.end());
        exact.shrink_to_fit();
        std::vector<StreamKey> queue(room);
        size_t decoded = 0;
        const size_t used =
            decode_keys(stream, exact.data(), exact.size(), final, queue.data(), room, &decoded);
        fuzz_check(used <= exact.size(), "no more bytes are used than there are");
        fuzz_check(decoded <= room, "no more keys are stored than there is room for");
        keys.insert(keys.end(), queue.begin(), queue.begin() + static_cast<long>(decoded));
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
        if (decoded < room) break;  // the bytes ran out, or the rest waits for more
    }
    if (final) fuzz_check(pending.empty(), "once no more bytes are coming, they are all used");
}

// The first byte cuts the stream into pieces (piece i is 1 + (seed * (i + 1))
// % 7 bytes) and sets the room in the queue (1 + seed % 5 keys).
void check_any_stream(uint8_t seed, const uint8_t* stream, size_t length) {
    const size_t room = 1 + seed % 5;
    std::vector<StreamKey> whole_keys;
    Bytes pending(stream, stream + length);
    KeyStream whole_stream;
    whole_stream.mouse = (seed & 0x80) != 0;
    decode_pending(&whole_stream, pending, false, length + 1, whole_keys);
    decode_pending(&whole_stream, pending, true, length + 1, whole_keys);
    check_entries(whole_stream, whole_keys);

    std::vector<StreamKey> piece_keys;
    KeyStream piece_stream;
    piece_stream.mouse = whole_stream.mouse;
    pending.clear();
    size_t at = 0;
    for (size_t piece = 0; at < length; ++piece) {
        const size_t n = std::min(length - at, 1 + (seed * (piece + 1)) % 7);
        pending.insert(pending.end(), stream + at, stream + at + n);
        at += n;
        decode_pending(&piece_stream, pending, false, room, piece_keys);
    }
    decode_pending(&piece_stream, pending, true, room, piece_keys);
    fuzz_check(same_keys(piece_keys, whole_keys), "the keys do not depend on how the bytes arrive");
    fuzz_check(piece_stream.pasting == whole_stream.pasting, "nor does where the stream ends up");
    fuzz_check(piece_stream.skipping == whole_stream.skipping, "nor whether a sequence is being skipped");
    fuzz_check(piece_stream.cut_length == whole_stream.cut_length, "nor what the delay cut off");
}

// What the bytes give on their own: with the escape delay over after them,
// or, where the burst goes on, with the ESC that every other chunk begins with.
std::vector<Event> keys_alone(Bytes bytes, bool burst_goes_on, bool mouse) {
    if (burst_goes_on) bytes.push_back(0x1B);
    KeyStream stream;
    stream.mouse = mouse;
    std::vector<StreamKey> keys(bytes.size() + 1);
    size_t decoded = 0;
    decode_keys(&stream, bytes.data(), bytes.size(), !burst_goes_on, keys.data(), keys.size(), &decoded);
    std::vector<Event> events;
    for (size_t i = 0; i < decoded; ++i) events.push_back(event_of(keys[i]));
    return events;
}

// Ctrl+L is the host's own key: the program never sees it.
std::vector<Event> without_ctrl_l(std::vector<Event> events) {
    events.erase(std::remove(events.begin(), events.end(), Event{KEY_CTRL_L}), events.end());
    return events;
}

// The bytes with every paste mark taken out, so that they stay what they are.
Bytes without_marks(Bytes bytes) {
    for (bool found = true; found;) {
        found = false;
        for (size_t at = 0; at < bytes.size();) {
            const DecodedKey d = decode_key(bytes.data() + at, bytes.size() - at, true);
            if (d.paste != PASTE_NONE) {
                bytes.erase(bytes.begin() + static_cast<long>(at),
                            bytes.begin() + static_cast<long>(at + d.length));
                found = true;
                break;
            }
            at += d.length;
        }
    }
    return bytes;
}

const Bytes PASTE_START_MARK = {0x1B, '[', '2', '0', '0', '~'};
const Bytes PASTE_END_MARK = {0x1B, '[', '2', '0', '1', '~'};

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

enum ChunkKind : uint8_t { CHUNK_TYPED, CHUNK_PASTE, CHUNK_SEQUENCE, CHUNK_PASTE_CUT_SHORT };

struct Chunk {
    ChunkKind kind = CHUNK_TYPED;
    bool joined = false;  // in one burst with the chunk before, no pause between
    Bytes content;  // typed bytes, pasted text, or the sequence whole
    bool meaningless = false;
    bool burst_goes_on = false;  // the next chunk is joined to it
    bool mouse_report = false;   // the sequence is a mouse report, its act (or none) in act
    Event act = 0;
    std::vector<size_t> stalls;  // where a slow link stalls in the sequence, in order
};

// xterm's reports as xterm documents them: the button in bits 0-1 (in the
// old form 3 a release), Shift 4, Meta 8, Ctrl 16, motion 32, the wheel
// 64 (0 up, 1 down, 2 and 3 sideways), buttons 8 to 11 at 128. A press of
// the left button or a notch up or down, on a cell from 1,1, is an act;
// its row and column at most FFFFh.
Event modelled_act(unsigned long long button, unsigned long long column, unsigned long long row) {
    if (column == 0 || row == 0 || button > 255) return 0;
    uint8_t act = MOUSE_NONE;
    if ((button & (32 | 128)) == 0) {
        if (button & 64)
            act = (button & 3) == 0 ? MOUSE_WHEEL_UP : (button & 3) == 1 ? MOUSE_WHEEL_DOWN : MOUSE_NONE;
        else
            act = (button & 3) == 0 ? MOUSE_PRESS : MOUSE_NONE;
    }
    if (act == MOUSE_NONE) return 0;
    return Event{act} << 32 | std::min<Event>(row, 0xFFFF) << 16 | std::min<Event>(column, 0xFFFF);
}

// A number from the data: a byte, or with the shape's bit 1 the bytes on
// from there as one large number, past 32 bits at times.
unsigned long long number_from(const Bytes& data, size_t at, bool large) {
    if (at >= data.size()) return 0;
    if (!large) return data[at];
    unsigned long long n = 0;
    for (size_t i = at; i < data.size() && i < at + 3; ++i) n = n * 100003 + data[i];
    return n;
}

// A mouse report from the data, and the act the model finds in it where
// the terminal reports the mouse: in 1006's form (ESC [ < button ; column ;
// row, M a press or m a release, at times with a stray byte in it or, with
// the shape's bit 0, a number of 0 left out), or in 1000's own (ESC [ M and
// three bytes of their own, each the number + 32), which a terminal may send
// when another program left its mode on. A report longer than a sequence is
// read, or with a number left out, is no report.
Bytes mouse_report_from(const Bytes& data, bool mouse, Event* act) {
    const uint8_t shape = data.empty() ? 0 : data[0];
    *act = 0;
    if ((shape & 0x80) && data.size() >= 4) {
        Bytes report = {0x1B, '[', 'M', data[1], data[2], data[3]};
        if (mouse && data[1] >= 32 && data[2] >= 32 && data[3] >= 32)
            *act = modelled_act(data[1] - 32u, data[2] - 32u, data[3] - 32u);
        return report;
    }
    const bool large = (shape & 2) != 0;
    const unsigned long long button = number_from(data, 1, false) & (shape & 0x40 ? 0xFF : 0x43),
                             column = number_from(data, 2, large),
                             row = number_from(data, large ? 5 : 3, large);
    const bool press = (shape & 0x20) == 0;
    const bool leave_out = (shape & 1) != 0;
    const auto number = [&](unsigned long long n) { return leave_out && n == 0 ? std::string() : std::to_string(n); };
    const bool left_out = leave_out && (button == 0 || column == 0 || row == 0);
    std::string text = "\x1b[<" + number(button) + ";" + number(column) + ";" + number(row);
    // A stray byte: a fourth number, a sub-parameter, a sign, a second marker.
    static const char* const strays[] = {";1", ":1", "-", "<"};
    const bool stray = (shape & 0x10) != 0;
    if (stray) text.insert(shape & 8 ? text.size() : 4, strays[(shape >> 2) & 3]);
    text += press ? 'M' : 'm';
    if (mouse && press && !stray && !left_out && text.size() <= KEY_SEQUENCE_MAX)
        *act = modelled_act(button, column, row);
    return Bytes(text.begin(), text.end());
}

// ESC [ or ESC O, parameter and intermediate bytes from the data (repeated
// past the decoder's limit when the first byte says so), a final byte.
Bytes sequence_from(const Bytes& data, bool mouse, bool* meaningless) {
    const uint8_t shape = data.empty() ? 0 : data[0];
    Bytes body;
    for (size_t i = 1; i < data.size(); ++i) body.push_back(static_cast<uint8_t>(0x20 + data[i] % 0x20));
    if ((shape & 2) && !body.empty())
        while (body.size() < KEY_SEQUENCE_MAX + shape % 64)
            body.push_back(body[body.size() % (data.size() - 1)]);
    const bool ss3 = shape & 1;
    uint8_t final = static_cast<uint8_t>(0x40 + (shape >> 2) % 0x3F);
    if (!ss3 && body.empty() && final == '[') final = '@';  // ESC [ [ begins the Linux console's F1 to F5
    if (!ss3 && body.empty() && final == 'M') final = 'L';  // ESC [ M begins a mouse report of the old form
    // rxvt ends Shift+key with '$' after the key's number: a '$' there ends the sequence.
    size_t digits = 0;
    while (digits < body.size() && body[digits] >= '0' && body[digits] <= '9') ++digits;
    if (!ss3 && digits > 0 && digits < body.size() && body[digits] == '$') body[digits] = '#';
    Bytes sequence = Bytes{0x1B, static_cast<uint8_t>(ss3 ? 'O' : '[')} + body + Bytes{final};
    if (decode_key(sequence.data(), sequence.size(), true).paste != PASTE_NONE) sequence.back() = 'z';
    *meaningless = body.size() >= KEY_SEQUENCE_MAX - 2;
    for (uint8_t b : body)
        if (!(b >= '0' && b <= '9') && b != ';' && b != ':') *meaningless = true;
    // ESC [ < ... M or m may be a mouse report, which means a press or a notch.
    if (mouse && !ss3 && !body.empty() && body[0] == '<' && (final == 'M' || final == 'm') &&
        body.size() < KEY_SEQUENCE_MAX - 2)
        *meaningless = false;
    return sequence;
}

// Typed bytes stay typed: no paste mark, and no ESC [ M, which would take
// the three bytes after it, those of the next chunk too (mouse_report_from
// makes the old form's reports).
Bytes typed_bytes(Bytes bytes) {
    bytes = without_marks(bytes);
    for (size_t i = 0; i + 2 < bytes.size(); ++i)
        if (bytes[i] == 0x1B && bytes[i + 1] == '[' && bytes[i + 2] == 'M') bytes[i + 2] = 'L';
    return bytes;
}

// Each chunk: a byte with its kind (bits 0-1), whether it joins the burst
// before (bit 2) and its length (bits 3-7), then that many bytes.
std::vector<Chunk> chunks_from(const uint8_t* data, size_t size, bool mouse, uint8_t seed) {
    std::vector<Chunk> chunks;
    for (size_t at = 0; at < size;) {
        const uint8_t header = data[at++];
        const size_t length = std::min<size_t>(header >> 3, size - at);
        const Bytes bytes(data + at, data + at + length);
        at += length;
        Chunk c;
        c.kind = static_cast<ChunkKind>(header & 3);
        c.joined = (header & 4) != 0 && !chunks.empty();
        if (c.kind == CHUNK_SEQUENCE && bytes.size() >= 2 && bytes.back() == 'M') {
            c.mouse_report = true;  // data that ends in M: a mouse report
            c.content = mouse_report_from(bytes, mouse, &c.act);
        } else if (c.kind == CHUNK_SEQUENCE) {
            c.content = sequence_from(bytes, mouse, &c.meaningless);
        } else if (c.kind == CHUNK_TYPED && c.joined && chunks.back().kind == CHUNK_TYPED) {
            chunks.back().content = typed_bytes(chunks.back().content + bytes);  // one run of typing
            continue;
        } else {
            c.content = c.kind == CHUNK_TYPED ? typed_bytes(bytes) : without_marks(bytes);
        }
        chunks.push_back(c);
    }
    for (size_t i = 0; i < chunks.size(); ++i) {
        Chunk& c = chunks[i];
        const size_t length = c.content.size();
        if (!(seed & 0x40) || c.kind != CHUNK_SEQUENCE || length < 2) continue;
        const size_t first = 1 + (seed + 5 * i) % (length - 1);
        c.stalls.push_back(first);
        const size_t second = first + 1 + (seed + i) % (length - first);
        if ((seed & 0x20) && second < length) c.stalls.push_back(second);
    }
    for (size_t i = 0; i + 1 < chunks.size(); ++i) {
        // A paste that never ends is followed by a pause, or it would go on.
        if (chunks[i].kind == CHUNK_PASTE_CUT_SHORT) chunks[i + 1].joined = false;
        chunks[i].burst_goes_on = chunks[i + 1].joined;
    }
    return chunks;
}

Bytes sent(const Chunk& c) {
    switch (c.kind) {
        case CHUNK_PASTE:
            return PASTE_START_MARK + c.content + PASTE_END_MARK;
        case CHUNK_PASTE_CUT_SHORT:
            return PASTE_START_MARK + c.content;
        default:
            return c.content;
    }
}

// The program: Enter opens the field, and Enter closes it again.
struct Program {
    bool in_field = false;
    std::vector<Event> keys;  // and the mouse's acts
    void take(Event key) {
        keys.push_back(key);
        if (key == KEY_ENTER) in_field = !in_field;
    }
};

// What the delay makes of the bytes before a stall in a sequence.
std::vector<Event> before_stall(const Bytes& sequence, size_t stall) {
    if (stall == 1) return {KEY_ESC};
    if (stall == 2 && sequence[1] == '[') return {character_key_code('[', KEY_MOD_ALT)};
    if (stall == 2 && sequence[1] == 'O') return {character_key_code('O', KEY_MOD_ALT)};
    return {};
}

bool is_key(Event e) { return e <= 0xFFFF; }

// The keys the program must get, chunk by chunk.
std::vector<Event> expected_keys(const std::vector<Chunk>& chunks, bool mouse) {
    Program program;
    bool stalled = false;  // a paste cut short, its text still pasted
    for (const Chunk& c : chunks) {
        const std::vector<Event> all_keys = keys_alone(sent(c), c.burst_goes_on, mouse);
        const std::vector<Event> keys = without_ctrl_l(all_keys);
        if (c.kind == CHUNK_SEQUENCE) {
            fuzz_check(keys.size() <= 1, "a control sequence is one key at most");
            fuzz_check(!c.meaningless || keys.empty(), "a sequence that means nothing is dropped whole");
        }
        if (c.mouse_report)
            fuzz_check(keys == (c.act != 0 ? std::vector<Event>{c.act} : std::vector<Event>{}),
                       "a mouse report gives the act xterm's reports mean, or nothing");
        const bool pasted = c.kind == CHUNK_PASTE || c.kind == CHUNK_PASTE_CUT_SHORT;
        if (pasted) stalled = false;
        const std::vector<Event> given = c.stalls.empty() ? all_keys : before_stall(c.content, c.stalls[0]);
        for (Event key : given) {
            if (pasted) fuzz_check(key != KEY_ENTER, "a paste never ends the field");
            const bool text = is_key(key) && is_typed_character(static_cast<uint16_t>(key));
            if (stalled && !text) stalled = false;
            if (key == KEY_CTRL_L) continue;
            if (!(pasted || stalled) || program.in_field) program.take(key);
        }
        if (c.kind == CHUNK_PASTE_CUT_SHORT) stalled = true;
    }
    return program.keys;
}

// The host's queue on the bursts, in pieces the seed cuts (1 to 32 bytes),
// the escape delay over after each burst and the quiet after a paste cut short.
std::vector<Event> taken_keys(uint8_t seed, const std::vector<Chunk>& chunks, bool mouse) {
    KeyQueue queue;
    queue.stream.mouse = mouse;
    Program program;
    Bytes pending;
    size_t piece = 0;
    auto fill = [&](const Bytes& bytes, bool final) {
        pending.insert(pending.end(), bytes.begin(), bytes.end());
        for (;;) {
            bool repaint = false;
            const size_t used = key_queue_fill(&queue, pending.data(), pending.size(), final, &repaint);
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
            const bool had_keys = queue.count > 0;
            for (StreamKey act;;) {
                if (key_queue_ready(&queue, program.in_field))
                    program.take(key_queue_take(&queue));
                else if (key_queue_take_mouse(&queue, &act))
                    program.take(event_of(act));
                else
                    break;
            }
            if (!had_keys || pending.empty()) break;
        }
    };
    for (size_t i = 0; i < chunks.size(); ++i) {
        const Bytes bytes = sent(chunks[i]);
        const std::vector<size_t>& stalls = chunks[i].stalls;
        size_t next_stall = 0;
        for (size_t at = 0; at < bytes.size(); ++piece) {
            size_t n = std::min(bytes.size() - at, 1 + (seed * (piece + 1)) % 32);
            if (next_stall < stalls.size()) n = std::min(n, stalls[next_stall] - at);
            fill(Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n)),
                 false);
            at += n;
            if (next_stall < stalls.size() && at == stalls[next_stall]) {
                fill({}, true);  // the link stalls past the delay
                ++next_stall;
            }
        }
        if (i + 1 == chunks.size() || !chunks[i + 1].joined) {
            fill({}, true);
            fuzz_check(pending.empty(), "a burst is used up once the delay is over");
            key_queue_quiet(&queue);  // a pause between bursts is past the quiet time
        }
    }
    fuzz_check(!queue.stream.pasting, "every paste is over");
    return program.keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    check_any_stream(data[0], data + 1, size - 1);
    const bool mouse = (data[0] & 0x80) != 0;
    const std::vector<Chunk> chunks = chunks_from(data + 1, size - 1, mouse, data[0]);
    fuzz_check(taken_keys(data[0], chunks, mouse) == expected_keys(chunks, mouse),
               "pastes reach the field alone, and no sequence leaks keys");
    return 0;
}
