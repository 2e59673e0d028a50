// Entry of qvl, the vocabulary command-line tool.
#include "QvlFunc.h"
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
    const int code = QvlMain(app.arguments().mid(1), in, out, err, ProgramFolder());
    out.flush();
    err.flush();
    return code;
}
