// SPDX-License-Identifier: GPL-3.0-or-later
// TextFileLoader: reads a text file for a window on a worker thread, refusing one too large.
#pragma once

#include "EncodedTextFile.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

class ProgramContext;

// The window asks for a file and goes on handling events; Loaded arrives on the loader's
// thread when the file is read. A second Load before the first is done replaces it: only the
// last one is reported.
class TextFileLoader : public QObject {
    Q_OBJECT
public:
    // Messages for a file that is too large come from the context's language file.
    explicit TextFileLoader(const ProgramContext& context, QObject* parent = nullptr);
    // Waits for a read still running; it is never longer than MaxOpenedTextBytes.
    ~TextFileLoader() override;

    void Load(const QString& path, int encodingIndex, qint64 maxBytes = MaxOpenedTextBytes);
    bool Busy() const { return busy_; }

signals:
    // read.Error is the message to show when not read.Ok.
    void Loaded(const QString& path, int encodingIndex, const TextFileRead& read);

private:
    void Finish(int generation, const QString& path, int encodingIndex, TextFileRead read,
                qint64 maxBytes);

    const ProgramContext& context_;
    QThreadPool pool_;
    int generation_ = 0;
    bool busy_ = false;
};
