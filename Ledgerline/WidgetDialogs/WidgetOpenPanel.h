#pragma once

#include "Ledgerline/UseCases/OpenPanel.h"

namespace Ledgerline {

// The file picker as a QFileDialog of its own: existing files only, several at once, filtered by the
// given extensions without regard to case, opening in the user's documents folder. A path typed into the
// dialog that has none of the extensions is left out. Main thread only.
class WidgetOpenPanel : public OpenPanel {
public:
    void chooseFiles(const QStringList& extensions, Confirmation onConfirm) override;

    // The dialog's name-filter patterns: "*.[tT][xX][tT]" for "txt"; an extension holding a character
    // that would be a pattern of its own is left out.
    static QStringList caseInsensitivePatterns(const QStringList& extensions);
    // The paths whose extension is one of the extensions, compared without regard to case, in order.
    static QStringList pathsWithExtensions(const QStringList& paths, const QStringList& extensions);
    // Where the dialog opens: the user's documents folder, else the home folder.
    static QString startingFolder();
};

} // namespace Ledgerline
