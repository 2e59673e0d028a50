// SPDX-License-Identifier: GPL-3.0-or-later
// WaitFor: polls a condition while the event loop runs, for tests that wait on other threads,
// processes or timers.
#pragma once

#include <functional>

// True when the condition became true within timeoutMs.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);
