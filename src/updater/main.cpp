// LingtideUpd: the updater's entry. "--apply" updates without a window.
#include "ApplyMode.h"

#include "QvlFunc.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    if (arguments.contains(QLatin1String("--apply")))
        return RunApplyMode(ProgramFolder(), out);

    QTextStream err(stderr);
    err << "Usage: LingtideUpd --apply\n"
           "  Checks the update folder for a newer signed release of Lingtide and installs it.\n"
           "  The log goes to standard output; the exit status is 0 when the program is up to\n"
           "  date afterwards and 1 when the update failed.\n"
           "The update window is not part of this build yet.\n";
    return arguments.contains(QLatin1String("--help")) ? 0 : 2;
}
