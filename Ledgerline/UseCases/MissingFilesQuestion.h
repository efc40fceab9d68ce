#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileID.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Ledgerline {

// One question about every monitored document that went missing: it lists them (title and full path,
// shown as plain text), all selected at first, and the user applies one answer to the ones selected.
// The question comes by itself, so it never takes the keyboard from another application and blocks
// nothing; the user answers it when they turn to it.
// Shared: the missing-file handler and the composition root hold it. Main thread only.
class LEDGERLINE_EXPORT MissingFilesQuestion {
public:
    struct Document {
        Monitoring::FileID fileID;
        QString title;
        QString path;
        bool operator==(const Document&) const = default;
    };

    enum class Answer { keepAsArchive, deleteData };

    // `answer` is empty when the question was closed without one; `chosen` then is empty too.
    struct Reply {
        std::optional<Answer> answer;
        std::vector<Monitoring::FileID> chosen;
    };
    using Completion = std::function<void(const Reply&)>;

    virtual ~MissingFilesQuestion() = default;

    // Shows the question over the documents and returns at once. The completion runs once, when the user
    // answers or closes the question; never when the program ends with the question open.
    virtual void ask(const std::vector<Document>& documents, Completion completion) = 0;
    // Adds documents to the open question, selected.
    virtual void add(const std::vector<Document>& documents) = 0;
};

} // namespace Ledgerline
