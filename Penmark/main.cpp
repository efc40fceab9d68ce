#include "PenmarkVersion.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Penmark"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENMARK_VERSION));
    QTextStream(stdout) << "Penmark " << PENMARK_VERSION << Qt::endl;
    return 0;
}
