#include "pc/keyboard.h"

// One front thread pushes at the tail and the program pops at the head. Only pushes move the tail, so push
// number n lands in slot n % kSlots.
namespace {
int next_slot(int slot) {
    return slot + 1 == Keyboard::kSlots ? 0 : slot + 1;
}
}  // namespace

bool Keyboard::push(KeyStroke key) {
    const int tail = tail_.load(std::memory_order_relaxed);
    const int next = next_slot(tail);
    if (next == head_.load(std::memory_order_acquire)) return false;
    ring_[static_cast<size_t>(tail)] = key;
    tail_.store(next, std::memory_order_release);
    pushes_.fetch_add(1, std::memory_order_release);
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
