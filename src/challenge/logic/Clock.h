// SPDX-License-Identifier: GPL-3.0-or-later
// Clock: where the challenge reads the current local time, so that tests can set it.
#pragma once

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual QDateTime Now() const = 0;
};

// The system's clock.
const Clock& SystemClock();
