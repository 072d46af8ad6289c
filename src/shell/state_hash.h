// The fields a state dump writes, taken in the same order without writing them: a 64-bit hash of their
// values (StateHash), or their names and values one by one (TraceFields). The dump functions that accept a
// StateDump accept these too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

// The sum of every value times a fixed odd number of its place, and of the number of fields times another:
// a difference in one field alone shows in the sum as that field's number times the difference, so it can
// be traced back to the field and its old value (see StateHash::one_field_difference).
class StateHash {
  public:
    static constexpr size_t kTabledPlaces = 4096;

    template <class T>
    requires std::is_integral_v<T>
    void field(const char*, T value) {
        sum_ += weight(count_++) * static_cast<uint64_t>(static_cast<int64_t>(value));
    }
    // A run of fields at once: their weights follow one another in the table, unless the run wraps.
    template <class... T>
    [[gnu::always_inline]] void fields(T... values) {
        const size_t first = count_ % kTabledPlaces;
        if (first + sizeof...(T) > kTabledPlaces) return (field(nullptr, values), ...);
        const uint64_t* w = &kPlaceWeights[first];
        uint64_t sum = sum_;  // a local sum, so that no store comes between the weights' loads
        size_t i = 0;
        ((sum += w[i++] * static_cast<uint64_t>(static_cast<int64_t>(values))), ...);
        sum_ = sum;
        count_ += sizeof...(T);
    }
    void begin_object(const char* = nullptr) {}
    void end_object() {}
    void begin_array(const char*) {}
    void end_array() {}

    uint64_t value() const { return sum_ + kCountWeight * count_; }
    size_t fields() const { return count_; }

    // The odd number that multiplies the value at `place` (the numbers repeat after kTabledPlaces places,
    // far more than the trace has).
    static uint64_t weight(size_t place) { return kPlaceWeights[place % kTabledPlaces]; }
    // The amount the field at `place` would have to differ by (recorded value minus value now) for a change
    // of that field alone to turn the hash `now` into `recorded`, both over the same number of fields. Only
    // a small amount, within the field's type, is a likely answer.
    static int64_t one_field_difference(uint64_t recorded, uint64_t now, size_t place);

  private:
    static constexpr uint64_t kCountWeight = 0x9E3779B97F4A7C15ull;
    static const std::array<uint64_t, kTabledPlaces> kPlaceWeights;
    uint64_t sum_ = 0;
    size_t count_ = 0;
};

struct TraceField {
    std::string name;  // as the trace's JSON nests it: "object_table[3].x", "clock_snapshot.clock_second"
    int64_t value = 0;
    int64_t low = 0, high = 0;  // the range of the field's type
};

class TraceFields {
  public:
    template <class T>
    requires std::is_integral_v<T>
    void field(const char* name, T value) {
        fields.push_back({path() + name, static_cast<int64_t>(value),
                          static_cast<int64_t>(std::numeric_limits<T>::min()),
                          static_cast<int64_t>(std::numeric_limits<T>::max())});
    }
    void begin_object(const char* name = nullptr) { open(name); }
    void end_object() { levels_.pop_back(); }
    void begin_array(const char* name) { open(name); }
    void end_array() { levels_.pop_back(); }

    std::vector<TraceField> fields;

  private:
    struct Level {
        std::string name;
        int elements = 0;  // of an array: how many have begun
    };
    void open(const char* name);
    std::string path() const;
    std::vector<Level> levels_;
};

template <class... T>
[[gnu::always_inline]] inline void dump_fields(StateHash& hash, const std::array<const char*, sizeof...(T)>&,
                                               T... values) {
    hash.fields(values...);
}
