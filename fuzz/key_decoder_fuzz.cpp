// The terminal host's key decoder on any byte stream, read whole or in
// pieces as read() may hand them over: every answer is well formed, a final
// answer always makes progress, and the keys do not depend on the pieces.
#include <algorithm>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/terminal/key_decoder.h"

namespace {

DecodedKey checked_decode(const std::vector<uint8_t>& pending, bool final) {
    // Exactly the pending bytes on the heap, so a read past them is caught.
    std::vector<uint8_t> exact(pending.begin(), pending.end());
    exact.shrink_to_fit();
    const DecodedKey d = decode_key(exact.data(), exact.size(), final);
    fuzz_check(d.length <= exact.size(), "no more bytes are used than there are");
    fuzz_check(d.length > 0 || d.key == 0, "a key always uses bytes");
    if (final && !exact.empty()) fuzz_check(d.length > 0, "once no more bytes are coming, bytes are used");
    return d;
}

// Decodes what has arrived, as the host does; with final set, until nothing is left.
void decode_pending(std::vector<uint8_t>& pending, bool final, std::vector<uint16_t>& keys) {
    while (!pending.empty()) {
        const DecodedKey d = checked_decode(pending, final);
        if (d.length == 0) return;
        if (d.key != 0) keys.push_back(d.key);
        pending.erase(pending.begin(), pending.begin() + d.length);
    }
}

}  // namespace

// The first byte cuts the stream into pieces: piece i is 1 + (seed * (i + 1)) % 7 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    const uint8_t seed = data[0];
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;

    std::vector<uint16_t> whole_keys;
    std::vector<uint8_t> pending(stream, stream + length);
    decode_pending(pending, false, whole_keys);
    decode_pending(pending, true, whole_keys);
    fuzz_check(pending.empty(), "the whole stream is used up");

    std::vector<uint16_t> piece_keys;
    pending.clear();
    size_t at = 0;
    for (size_t piece = 0; at < length; ++piece) {
        const size_t n = std::min(length - at, 1 + (seed * (piece + 1)) % 7);
        pending.insert(pending.end(), stream + at, stream + at + n);
        at += n;
        decode_pending(pending, false, piece_keys);
    }
    decode_pending(pending, true, piece_keys);
    fuzz_check(piece_keys == whole_keys, "the keys do not depend on how the bytes arrive");
    return 0;
}
