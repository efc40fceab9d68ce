#include "Penmark/Engine/Scores/PMKDailyAppRecordSet.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Platform/Diagnostics/NamedException.h"

#include <QVariantList>
#include <QVariantMap>

void PMKDailyAppRecordSet::addRecord(std::shared_ptr<PMKDailyAppRecord> record) {
    if (!record) {
        return;
    }
    if (!records_.empty() && !recordSharesCommonDate(*record)) {
        throw NamedException(
            ExceptionName::internalInconsistency,
            QStringLiteral("new record must be of the same date as existing ones in a daily set of records"));
    }
    records_.push_back(std::move(record));
}

bool PMKDailyAppRecordSet::recordSharesCommonDate(const PMKDailyAppRecord& record) const {
    // The same moment is the same day without a time-zone conversion (a day read back gives every record
    // the same date).
    const QDateTime shared = sharedDate();
    return record.date() == shared ||
           descriptionAsIsoDateOnly(record.date()) == descriptionAsIsoDateOnly(shared);
}

QDateTime PMKDailyAppRecordSet::sharedDate() const {
    return records_.empty() ? QDateTime() : records_.front()->date();
}

void PMKDailyAppRecordSet::enumerateObjectsUsingBlock(
    const std::function<void(const std::shared_ptr<PMKDailyAppRecord>&, bool& stop)>& block) const {
    const auto snapshot = records_;
    bool stop = false;
    for (const auto& record : snapshot) {
        block(record, stop);
        if (stop) {
            break;
        }
    }
}

QVariant PMKDailyAppRecordSet::dictionaryRepresentation() const {
    if (records_.empty()) {
        return {};
    }
    QVariantList forms;
    forms.reserve(qsizetype(records_.size()));
    for (const auto& record : records_) {
        QVariant form = record->dictionaryRepresentation();
        if (form.isValid()) {
            forms.append(std::move(form));
        }
    }
    return QVariantMap{{descriptionAsIsoDateOnly(sharedDate()), forms}};
}
