// SPDX-License-Identifier: GPL-3.0-or-later
// SyncthingPair: two Syncthing daemons that share one folder and talk only to each other on
// 127.0.0.1: no discovery, relays, NAT traversal, usage or crash reports, no upgrades; the GUI
// and REST address on 127.0.0.1. Stopped, and waited for, when the pair goes.
#pragma once

#include <QProcess>
#include <QString>

#include <array>
#include <memory>

class SyncthingPair {
public:
    SyncthingPair() = default;
    ~SyncthingPair() { Stop(); }
    SyncthingPair(const SyncthingPair&) = delete;
    SyncthingPair& operator=(const SyncthingPair&) = delete;

    // Homes and shared folders below root; empty on success, else what went wrong.
    QString Start(const QString& root);
    void Stop();
    // The shared folder as daemon 0 or 1 keeps it.
    QString Folder(int i) const { return folders_[static_cast<size_t>(i)]; }
    bool Running() const;

private:
    std::array<QString, 2> homes_, folders_;
    std::array<std::unique_ptr<QProcess>, 2> daemons_;
};
