// The terminal host's key-stream loop on any byte stream, read whole or in
// pieces as read() may hand them over, into a key queue with only a little
// room left, as the host's may be: nothing is read past the bytes, the
// stream is always used up once no more bytes are coming, and the keys do
// not depend on the pieces or on the room.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/terminal/key_decoder.h"

namespace {

// What has arrived, through decode_keys as the host calls it: again with an
// emptied queue each time the queue filled up.
void decode_pending(std::vector<uint8_t>& pending, bool final, size_t room, std::vector<uint16_t>& keys) {
    for (;;) {
        // Exactly the pending bytes on the heap, so a read past them is caught.
        std::vector<uint8_t> exact(pending.begin(), pending.end());
        exact.shrink_to_fit();
        std::vector<uint16_t> queue(room);
        size_t decoded = 0;
        const size_t used = decode_keys(exact.data(), exact.size(), final, queue.data(), room, &decoded);
        fuzz_check(used <= exact.size(), "no more bytes are used than there are");
        fuzz_check(decoded <= room, "no more keys are stored than there is room for");
        keys.insert(keys.end(), queue.begin(), queue.begin() + static_cast<long>(decoded));
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
        if (decoded < room) break;  // the bytes ran out, or the rest waits for more
    }
    if (final) fuzz_check(pending.empty(), "once no more bytes are coming, they are all used");
}

}  // namespace

// The first byte cuts the stream into pieces (piece i is 1 + (seed * (i + 1))
// % 7 bytes) and sets the room in the queue (1 + seed % 5 keys).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    const uint8_t seed = data[0];
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;
    const size_t room = 1 + seed % 5;

    std::vector<uint16_t> whole_keys;
    std::vector<uint8_t> pending(stream, stream + length);
    decode_pending(pending, false, length + 1, whole_keys);
    decode_pending(pending, true, length + 1, whole_keys);

    std::vector<uint16_t> piece_keys;
    pending.clear();
    size_t at = 0;
    for (size_t piece = 0; at < length; ++piece) {
        const size_t n = std::min(length - at, 1 + (seed * (piece + 1)) % 7);
        pending.insert(pending.end(), stream + at, stream + at + n);
        at += n;
        decode_pending(pending, false, room, piece_keys);
    }
    decode_pending(pending, true, room, piece_keys);
    fuzz_check(piece_keys == whole_keys, "the keys do not depend on how the bytes arrive");
    return 0;
}
