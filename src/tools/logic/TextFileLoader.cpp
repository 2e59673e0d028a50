// SPDX-License-Identifier: GPL-3.0-or-later
// TextFileLoader: the read runs in the loader's own pool; the result is posted back.
#include "TextFileLoader.h"

#include "ProgramContext.h"
#include "TextTools.h"

#include <QDir>
#include <QFileInfo>

TextFileLoader::TextFileLoader(const ProgramContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    pool_.setMaxThreadCount(1);
}

TextFileLoader::~TextFileLoader() {
    pool_.clear();
    pool_.waitForDone();
}

void TextFileLoader::Load(const QString& path, int encodingIndex, qint64 maxBytes) {
    const int generation = ++generation_;
    busy_ = true;
    pool_.start([this, generation, path, encodingIndex, maxBytes] {
        TextFileRead read = ReadEncodedTextFile(path, encodingIndex, maxBytes);
        // The destructor waits for this task, so the loader is alive when the result is posted.
        QMetaObject::invokeMethod(
            this,
            [this, generation, path, encodingIndex, read = std::move(read), maxBytes]() mutable {
                Finish(generation, path, encodingIndex, std::move(read), maxBytes);
            },
            Qt::QueuedConnection);
    });
}

void TextFileLoader::Finish(int generation, const QString& path, int encodingIndex,
                            TextFileRead read, qint64 maxBytes) {
    if (generation != generation_)
        return;
    busy_ = false;
    if (read.TooLarge) {
        const QString pattern =
            context_.LangText(QStringLiteral("Common"), QStringLiteral("FileTooLarge"));
        if (!pattern.isEmpty())
            read.Error = FormatText(pattern, {QDir::toNativeSeparators(QFileInfo(path).fileName()),
                                              ByteSizeText(read.Size), ByteSizeText(maxBytes)});
    }
    emit Loaded(path, encodingIndex, read);
}
