// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of qvl, the vocabulary command-line tool.
#include "FolderLayout.h"
#include "QvlTool.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QFile in;
    QFile out;
    QFile err;
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    // Installed, qvl finds the cipher key and the dictionary among the shipped files.
    int code = QvlMain(app.arguments().mid(1), in, out, err, RunningFolderLayout().ProgramFolder);
    // Output redirected to a full disk must not end as success.
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        err.write("qvl: cannot write the output: " + out.errorString().toUtf8() + '\n');
        code = 1;
    }
    err.flush();
    return code;
}
