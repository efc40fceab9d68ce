// libFuzzer target: the quick and the general property-list readers on the same bytes. The quick reader
// may refuse anything, but what it reads the general reader must read too, to the same value; and the
// whole-document reader must answer exactly what the general one does.

#include "Platform/PropertyList/PropertyListReader.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Whether two decoded property-list values are the same: same types all the way down (an unsigned integer
// is not a signed one), reals equal bit for bit in sign and NaN-ness, dates equal in the same time spec.
bool sameVariant(const QVariant& a, const QVariant& b) {
    if (a.metaType() != b.metaType()) {
        return false;
    }
    switch (a.metaType().id()) {
    case QMetaType::QVariantMap: {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        if (left.size() != right.size()) {
            return false;
        }
        for (auto l = left.cbegin(), r = right.cbegin(); l != left.cend(); ++l, ++r) {
            if (l.key() != r.key() || !sameVariant(l.value(), r.value())) {
                return false;
            }
        }
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        if (left.size() != right.size()) {
            return false;
        }
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!sameVariant(left[i], right[i])) {
                return false;
            }
        }
        return true;
    }
    case QMetaType::Double: {
        const double l = a.toDouble();
        const double r = b.toDouble();
        return (std::isnan(l) && std::isnan(r)) || (l == r && std::signbit(l) == std::signbit(r));
    }
    case QMetaType::QDateTime:
        return a.toDateTime() == b.toDateTime() && a.toDateTime().timeSpec() == b.toDateTime().timeSpec();
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray document =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto quick = PropertyListReader::quickFromXml(document);
    const auto general = PropertyListReader::generalFromXml(document);
    if (quick && (!general || !sameVariant(*quick, *general))) {
        std::abort();
    }
    const auto whole = PropertyListReader::fromXml(document);
    if (whole.has_value() != general.has_value() || (whole && !sameVariant(*whole, *general))) {
        std::abort();
    }
    return 0;
}
