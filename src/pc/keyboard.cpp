#include "pc/keyboard.h"

// One front thread pushes at the tail and the program pops at the head; one slot stays free so that a full
// ring and an empty one differ.
namespace {
constexpr int kSlots = Keyboard::kCapacity + 1;
int next_slot(int slot) {
    return slot + 1 == kSlots ? 0 : slot + 1;
}
}  // namespace

bool Keyboard::push(KeyStroke key) {
    const int tail = tail_.load(std::memory_order_relaxed);
    const int next = next_slot(tail);
    if (next == head_.load(std::memory_order_acquire)) return false;
    ring_[static_cast<size_t>(tail)] = key;
    tail_.store(next, std::memory_order_release);
    return true;
}

bool Keyboard::empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
}

bool Keyboard::pop(KeyStroke& key) {
    const int head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    key = ring_[static_cast<size_t>(head)];
    head_.store(next_slot(head), std::memory_order_release);
    return true;
}

void Keyboard::clear() {
    head_.store(tail_.load(std::memory_order_acquire), std::memory_order_release);
}
