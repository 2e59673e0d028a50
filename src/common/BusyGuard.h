// SPDX-License-Identifier: GPL-3.0-or-later
// BusyGuard: raises a re-entry flag for one scope and lowers it however the scope is left.
#pragma once

// The flag is true while the guard lives; an early return or an exception still lowers it, so
// that a command refused while it runs is never refused for good. Flag is bool, or
// std::atomic<bool> where another thread reads it.
template <typename Flag> class BusyGuard {
public:
    explicit BusyGuard(Flag& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Flag& busy_;
};
