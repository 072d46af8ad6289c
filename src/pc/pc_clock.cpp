// The timer tick, the BIOS tick count, the 1Ch vector and the DOS clock.
#include "pc/pc.h"

namespace {

constexpr uint64_t kUsPerDay = 86400ull * 1000000;

uint32_t ticks_at(uint64_t time_of_day_us) {
    // 1193182 / 65536 ticks a second, counted in whole ticks since midnight.
    // The count's day is 1800B0h ticks, a little short of the true rate's: the last seconds share its last
    // tick.
    const uint64_t us = time_of_day_us % kUsPerDay;
    const uint64_t ticks = us * Speaker::kPitHz / (65536ull * 1000000);
    return static_cast<uint32_t>(ticks < Pc::kTicksPerDay ? ticks : Pc::kTicksPerDay - 1);
}

}  // namespace

Pc::Pc(HostLink& host_link) : host(host_link), tick_count_(ticks_at(host_link.time_of_day_us())) {
    files.on_trouble = [this](const FileTrouble* trouble) { host.file_trouble(*this, trouble); };
}

uint32_t Pc::bios_tick_count() {
    return tick_count_.load();
}

void Pc::timer_tick() {
    advance_tick_count();
    // Held while the handler runs, so that once dos_set_vector returns the old handler has finished.
    std::lock_guard<std::recursive_mutex> lock(tick_vector_mutex_);
    if (tick_vector_.handler) tick_vector_.handler(tick_vector_.context);
}

bool Pc::try_timer_tick() {
    std::unique_lock<std::recursive_mutex> lock(tick_vector_mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    advance_tick_count();
    if (tick_vector_.handler) tick_vector_.handler(tick_vector_.context);
    return true;
}

void Pc::advance_tick_count() {
    uint32_t count = tick_count_.load();
    uint32_t next;
    do {
        next = count + 1 >= kTicksPerDay ? 0 : count + 1;
    } while (!tick_count_.compare_exchange_weak(count, next));
}

void Pc::dos_set_vector(uint8_t vector, const TickVector& to) {
    if (vector != 0x1C) return;
    std::lock_guard<std::recursive_mutex> lock(tick_vector_mutex_);
    tick_vector_ = to;
}

TickVector Pc::tick_vector() const {
    std::lock_guard<std::recursive_mutex> lock(tick_vector_mutex_);
    return tick_vector_;
}

DosTime Pc::dos_get_time() {
    stop_if_closing();
    const uint64_t us = host.time_of_day_us() % kUsPerDay;
    const uint64_t hundredths = us / 10000;
    return DosTime{static_cast<uint8_t>(hundredths / 360000), static_cast<uint8_t>(hundredths / 6000 % 60),
                   static_cast<uint8_t>(hundredths / 100 % 60), static_cast<uint8_t>(hundredths % 100)};
}

void Pc::stop_if_closing() const {
    if (close_requested()) throw PcPowerOff{};
}
