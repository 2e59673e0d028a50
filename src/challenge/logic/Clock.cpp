// SPDX-License-Identifier: GPL-3.0-or-later
// Clock: the system's clock.
#include "Clock.h"

namespace {

// Reads local time from the system through one shared, immutable clock created on first use.
class LocalSystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

const Clock& SystemClock() {
    static const LocalSystemClock clock;
    return clock;
}
