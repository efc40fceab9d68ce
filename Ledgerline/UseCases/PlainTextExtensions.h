#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"

#include <QStringList>

namespace Ledgerline {

// The extensions that count as plain text, as the user may choose them. They come from a settings file
// that can be edited by hand and become a file-dialog filter, so each is lower-cased and must be 1 to 16
// of a-z, 0-9, '_', '+' and '-'; anything else is refused with a logged reason.
class LEDGERLINE_EXPORT PlainTextExtensions {
public:
    static constexpr qsizetype maxLength = 16;

    // The acceptable extensions of the list, lower-cased, without repeats, in their first order.
    static QStringList accepted(const QStringList& extensions);
    // Whether an extension, as it stands, is acceptable (it must be lower-case already).
    static bool isAcceptable(const QString& extension);

    // Every strategy of the library: the document formats under their own extensions, and the plain-text
    // strategy under the given extensions except those. A document keeps its format's strategy even
    // when its extension is in the list (a Word document is never read as plain text).
    static Monitoring::WordCountStrategyRegistry::Strategies
    strategyTable(const QStringList& plainTextExtensions);
    // Replaces the registry's whole table in one step; readers on other threads see the old table or the
    // new one, never an empty one.
    static void registerPlainTextExtensions(Monitoring::WordCountStrategyRegistry& registry,
                                            const QStringList& plainTextExtensions);
};

} // namespace Ledgerline
