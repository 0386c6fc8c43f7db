// Lays a table of menus out as resource bytes at compile time, and the
// checks that a laid-out image is well formed.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "menu/menu.h"
#include "menu/menu_table.h"

namespace menu_image {

// Every string of the area is stored with its NUL.
constexpr uint16_t string_bytes(const char* s) {
    uint16_t n = 1;
    while (s[n - 1] != 0) ++n;
    return n;
}

// An item's group: text, help line, action, and an empty fourth string.
constexpr uint16_t group_bytes(const ItemEntry& item) {
    return static_cast<uint16_t>(string_bytes(item.text) + string_bytes(item.help) +
                                 string_bytes(item.action) + 1);
}

constexpr uint16_t record_bytes(const MenuEntry& menu) {
    // Title, then an empty second string.
    uint16_t size = static_cast<uint16_t>(MENU_HEAD_SIZE + MENU_ITEM_SIZE * menu.item_count +
                                          string_bytes(menu.title) + 1);
    for (uint8_t i = 0; i < menu.item_count; ++i)
        size = static_cast<uint16_t>(size + group_bytes(menu.items[i]));
    return size;
}

template <size_t N>
constexpr uint16_t resource_bytes(const MenuEntry (&menus)[N]) {
    uint16_t size = MENU_RESOURCE_HEADER_SIZE;
    for (size_t i = 0; i < N; ++i) size = static_cast<uint16_t>(size + record_bytes(menus[i]));
    return size;
}

// The header as a typed member, so that a reference to it needs no cast and
// the writable copy is initialised before the program runs.
template <uint16_t Size>
struct __attribute__((packed)) ResourceImage {
    MenuResource header;
    uint8_t records[Size - MENU_RESOURCE_HEADER_SIZE];
};

// Writes little-endian bytes into the record area; offsets count from the resource start.
template <uint16_t Size>
struct Writer {
    ResourceImage<Size>& image;
    uint16_t at;

    constexpr void byte(uint8_t b) { image.records[at++ - MENU_RESOURCE_HEADER_SIZE] = b; }
    constexpr void word(uint16_t w) {
        byte(static_cast<uint8_t>(w & 0xFF));
        byte(static_cast<uint8_t>(w >> 8));
    }
    constexpr void string(const char* s) {
        for (uint16_t i = 0; s[i] != 0; ++i) byte(static_cast<uint8_t>(s[i]));
        byte(0);
    }
    constexpr void zeros(uint16_t n) {
        for (uint16_t i = 0; i < n; ++i) byte(0);
    }
};

template <uint16_t Size>
constexpr void write_group(Writer<Size>& w, const ItemEntry& item) {
    w.string(item.text);
    w.string(item.help);
    w.string(item.action);
    w.byte(0);
}

template <uint16_t Size>
constexpr void write_record(Writer<Size>& w, const MenuEntry& m) {
    const uint16_t size = record_bytes(m);
    uint8_t name_length = 0;
    for (; m.name[name_length] != 0; ++name_length) w.byte(static_cast<uint8_t>(m.name[name_length]));
    w.zeros(static_cast<uint16_t>(9 - name_length));
    w.word(m.value);
    const uint8_t head[] = {m.left,        m.top,        m.width,    m.height,     m.frame_set,
                            m.frame_style, m.fill_char,  m.flags,    m.frame_attr, m.fill_attr,
                            m.text_attr,   m.item_attr,  m.bar_attr, m.plain_attr, m.mark_attr,
                            m.hot_attr,    m.item_count, m.current,  m.result,     0x1A};
    for (uint8_t b : head) w.byte(b);
    w.word(size);
    w.byte(m.attribute_base);
    w.byte(m.options);
    w.zeros(3);

    // The groups go last item first, then items 1, 2 and so on; the item
    // table needs their offsets before they are written.
    uint16_t offsets[255] = {};
    uint16_t next =
        static_cast<uint16_t>(MENU_HEAD_SIZE + MENU_ITEM_SIZE * m.item_count + string_bytes(m.title) + 1);
    const uint8_t last = static_cast<uint8_t>(m.item_count - 1);
    offsets[last] = next;
    next = static_cast<uint16_t>(next + group_bytes(m.items[last]));
    for (uint8_t i = 0; i < last; ++i) {
        offsets[i] = next;
        next = static_cast<uint16_t>(next + group_bytes(m.items[i]));
    }
    for (uint8_t i = 0; i < m.item_count; ++i) {
        const ItemEntry& item = m.items[i];
        const uint8_t place[] = {item.flags, item.column, item.row, item.width};
        for (uint8_t b : place) w.byte(b);
        w.word(item.value);
        w.word(offsets[i]);
    }

    w.string(m.title);
    w.byte(0);
    write_group(w, m.items[last]);
    for (uint8_t i = 0; i < last; ++i) write_group(w, m.items[i]);
}

template <uint16_t Size, size_t N>
constexpr ResourceImage<Size> build(const MenuEntry (&menus)[N]) {
    ResourceImage<Size> image{};
    const char file_name[] = "\\cfgmenus.hot";
    for (size_t i = 0; file_name[i] != 0; ++i) image.header.file_name[i] = file_name[i];
    image.header.end_mark = 0x1A;
    image.header.format_byte = 2;
    image.header.layout_byte = 2;
    image.header.menu_count = static_cast<uint16_t>(N);
    image.header.start_menu = 1;
    const uint8_t designer[] = {0x02, 0x00, 0x00, 0x00, 0x0B, 0x10, 0x01, 0x00, 0x44};
    for (size_t i = 0; i < sizeof designer; ++i) image.header.designer_bytes[i] = designer[i];

    Writer<Size> w{image, MENU_RESOURCE_HEADER_SIZE};
    for (size_t i = 0; i < N; ++i) write_record(w, menus[i]);
    return image;
}

// Reading the laid-out image back, for the compile-time checks.
template <uint16_t Size>
constexpr uint8_t byte_at(const ResourceImage<Size>& image, uint16_t offset) {
    return image.records[offset - MENU_RESOURCE_HEADER_SIZE];
}
template <uint16_t Size>
constexpr uint16_t word_at(const ResourceImage<Size>& image, uint16_t offset) {
    return static_cast<uint16_t>(byte_at(image, offset) | byte_at(image, static_cast<uint16_t>(offset + 1))
                                                              << 8);
}

// Offset of record n from the start of the resource, walked as menu_by_number does.
template <uint16_t Size>
constexpr uint16_t record_offset(const ResourceImage<Size>& image, uint16_t n) {
    uint16_t at = MENU_RESOURCE_HEADER_SIZE;
    for (uint16_t i = 1; i < n; ++i)
        at = static_cast<uint16_t>(at + word_at(image, static_cast<uint16_t>(at + 31)));
    return at;
}

// The invariants of a well-formed record at the given offset.
template <uint16_t Size>
constexpr bool record_well_formed(const ResourceImage<Size>& image, uint16_t at) {
    const uint16_t size = word_at(image, static_cast<uint16_t>(at + 31));
    const uint8_t count = byte_at(image, static_cast<uint16_t>(at + 27));
    const uint8_t current = byte_at(image, static_cast<uint16_t>(at + 28));
    if (count < 1 || current < 1 || current > count) return false;
    const uint16_t table = static_cast<uint16_t>(at + MENU_HEAD_SIZE);
    const uint16_t current_value =
        word_at(image, static_cast<uint16_t>(table + MENU_ITEM_SIZE * (current - 1) + 4));
    if (word_at(image, static_cast<uint16_t>(at + 9)) != current_value) return false;

    // The string area is the title, the second string and four strings per
    // item, and nothing else: it must end exactly at record_size.
    uint16_t area = static_cast<uint16_t>(MENU_HEAD_SIZE + MENU_ITEM_SIZE * count);
    uint16_t group_starts[255] = {};
    for (int s = 0; s < 2 + 4 * count; ++s) {
        if (s >= 2 && (s - 2) % 4 == 0) group_starts[(s - 2) / 4] = area;
        while (area < size && byte_at(image, static_cast<uint16_t>(at + area)) != 0) ++area;
        if (area >= size) return false;
        ++area;
    }
    if (area != size) return false;

    // Every text_offset lies inside the record, at the start of a group.
    for (uint8_t i = 0; i < count; ++i) {
        const uint16_t offset = word_at(image, static_cast<uint16_t>(table + MENU_ITEM_SIZE * i + 6));
        if (offset >= size) return false;
        bool at_group = false;
        for (uint8_t g = 0; g < count; ++g) at_group = at_group || group_starts[g] == offset;
        if (!at_group) return false;
    }
    return true;
}

}  // namespace menu_image
