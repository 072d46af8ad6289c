/*
 * Builds JSON by appending to one string, with first_ as the only record of whether a comma is
 * due. An opening bracket sets it, and a value or a closing bracket clears it, so the enclosing
 * level carries on with a comma. Nesting is not checked: callers must pair each begin with its
 * end.
 */
#include "shell/state_dump.h"

namespace {
void append_escaped(std::string& out, const char* s, size_t n) {
    out += '"';
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            // The high four bits give the first hex digit and the low four the second: byte 0xE9
            // is written as 00e9 after the backslash and u, which keeps the output ASCII.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}
}  // namespace

void StateDump::separate() {
    if (!first_) out_ += ',';
    first_ = false;
}

void StateDump::key(const char* name) {
    separate();
    // Array elements pass a null name and get the comma without a key.
    if (name) {
        append_escaped(out_, name, std::char_traits<char>::length(name));
        out_ += ':';
    }
}

void StateDump::text(const char* name, const uint8_t* bytes, size_t capacity) {
    size_t n = 0;
    while (n < capacity && bytes[n] != 0) ++n;
    key(name);
    append_escaped(out_, reinterpret_cast<const char*>(bytes), n);
}

void StateDump::text(const char* name, const std::string& value) {
    key(name);
    append_escaped(out_, value.data(), value.size());
}

void StateDump::begin_object(const char* name) {
    key(name);
    out_ += '{';
    first_ = true;
}

void StateDump::end_object() {
    out_ += '}';
    first_ = false;
}

void StateDump::begin_array(const char* name) {
    key(name);
    out_ += '[';
    first_ = true;
}

void StateDump::end_array() {
    out_ += ']';
    first_ = false;
}
