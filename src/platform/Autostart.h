// SPDX-License-Identifier: GPL-3.0-or-later
// Autostart: whether the program starts with the user's desktop session.
#pragma once

#include <QString>

#include <memory>

class Autostart {
public:
    virtual ~Autostart() = default;
    virtual bool Enabled() const = 0;
    // Starts the program at each log-in, or no longer. False with the reason when the entry
    // cannot be written or removed; nothing changes then.
    virtual bool SetEnabled(bool enabled, QString* error) = 0;
};

// The platform's: an XDG autostart entry on Linux that starts the executable at program.
std::unique_ptr<Autostart> CreateAutostart(const QString& program);
