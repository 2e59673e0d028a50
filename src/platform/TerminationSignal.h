// SPDX-License-Identifier: GPL-3.0-or-later
// TerminationSignal: a termination request from outside (SIGTERM, SIGINT) as a Qt signal.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    // One per process; installs the handlers.
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    // Delivered on the user-interface thread, outside the signal handler.
    void Requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};
