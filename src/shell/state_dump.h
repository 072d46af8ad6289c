// A small JSON writer for the state dump: every variable under its own name, numbers as numbers,
// tables as arrays of records, records as objects of their fields, names as strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class StateDump {
  public:
    // Fields of the object being written.
    template <class T>
    requires std::is_integral_v<T>
    void field(const char* name, T value) {
        key(name);
        out_ += std::to_string(static_cast<long long>(value));
    }
    // A name stored as bytes: written up to its first zero byte, never past `capacity`.
    void text(const char* name, const uint8_t* bytes, size_t capacity);
    void text(const char* name, const std::string& value);
    // An array of integers.
    template <class T>
    void numbers(const char* name, const T* values, size_t count) {
        key(name);
        out_ += '[';
        for (size_t i = 0; i < count; ++i) {
            if (i) out_ += ',';
            out_ += std::to_string(static_cast<long long>(values[i]));
        }
        out_ += ']';
    }
    // Nested objects and arrays: begin_object/begin_array with a name inside an object,
    // or with nullptr for an element inside an array.
    void begin_object(const char* name = nullptr);
    void end_object();
    void begin_array(const char* name);
    void end_array();

    const std::string& json() const { return out_; }

  private:
    void key(const char* name);
    void separate();
    std::string out_;
    bool first_ = true;
};

// A record's fields in one call, the names and the values in the same order: each one a field of `out`
// (StateHash takes them all at once).
template <class Out, class... T>
void dump_fields(Out& out, const std::array<const char*, sizeof...(T)>& names, T... values) {
    size_t i = 0;
    (out.field(names[i++], values), ...);
}
