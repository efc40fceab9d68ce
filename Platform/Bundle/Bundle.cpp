#include "Platform/Bundle/Bundle.h"

#include "Platform/PropertyList/PropertyListReader.h"

#include <QFile>
#include <spdlog/spdlog.h>

Bundle::Bundle(QString infoPlistPath) : infoPlistPath_(std::move(infoPlistPath)) {}

Bundle Bundle::main() {
    return Bundle(QStringLiteral(":/Penmark/Info.plist"));
}

Infos Bundle::infos() const {
    QFile file(infoPlistPath_);
    if (!file.open(QIODevice::ReadOnly)) {
        spdlog::error("The information list {} cannot be read", infoPlistPath_.toStdString());
        return {};
    }
    QString error;
    const auto value = PropertyListReader::fromXml(file.readAll(), &error);
    if (!value || value->typeId() != QMetaType::QVariantMap) {
        spdlog::error("The information list {} is not a dictionary: {}", infoPlistPath_.toStdString(),
                      error.toStdString());
        return {};
    }
    return Infos{value->toMap()};
}
