#include "Statement.h"

#include "Monitoring/Entities/StoreError.h"
#include "Platform/Diagnostics/NamedException.h"

#include <QDateTime>
#include <sqlite3.h>

namespace Monitoring {

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement_, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
    }
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

void Statement::bind(int index, const QVariant& value) {
    int code = SQLITE_OK;
    if (value.isNull() && value.typeId() != QMetaType::QByteArray) {
        code = sqlite3_bind_null(statement_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QByteArray text = value.toString().toUtf8();
            code = sqlite3_bind_text(statement_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            code = sqlite3_bind_blob(statement_, index, bytes.isNull() ? "" : bytes.constData(),
                                     int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
            code = sqlite3_bind_int(statement_, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            code = sqlite3_bind_int64(statement_, index, value.toLongLong());
            break;
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
            code = sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(value.toULongLong()));
            break;
        case QMetaType::QDateTime:
            code = sqlite3_bind_int64(statement_, index, value.toDateTime().toMSecsSinceEpoch());
            break;
        default:
            throw NamedException(
                ExceptionName::invalidArgument,
                QStringLiteral("a %1 value cannot be stored").arg(QString::fromLatin1(value.typeName())));
        }
    }
    if (code != SQLITE_OK) {
        fail(code);
    }
}

bool Statement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    fail(code);
}

void Statement::run() {
    while (step()) {
    }
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

QString Statement::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr ? QString() : QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
}

QByteArray Statement::bytes(int column) const {
    const void* blob = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return blob == nullptr ? QByteArray() : QByteArray(static_cast<const char*>(blob), size);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

void Statement::fail(int code) const {
    throw StoreError(code, QString::fromUtf8(sqlite3_errmsg(db_)));
}

void executeSQL(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const QString message = QString::fromUtf8(error != nullptr ? error : sqlite3_errstr(code));
        sqlite3_free(error);
        throw StoreError(code, message);
    }
}

} // namespace Monitoring
