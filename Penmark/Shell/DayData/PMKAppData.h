#pragma once

#include "Platform/IconFile/IconImage.h"

#include <QString>

// What the views show of an application: its name, its identifier and its icon. A value; any thread.
class PMKAppData {
public:
    PMKAppData(QString name, QString identifier, IconImage icon)
        : name_(std::move(name)), identifier_(std::move(identifier)), icon_(std::move(icon)) {}
    static PMKAppData appData(QString name, QString identifier, IconImage icon) {
        return PMKAppData(std::move(name), std::move(identifier), std::move(icon));
    }

    const QString& name() const { return name_; }
    const QString& identifier() const { return identifier_; }
    const IconImage& icon() const { return icon_; }

    // Two data are the same application when their identifiers are equal.
    bool operator==(const PMKAppData& other) const { return identifier_ == other.identifier_; }

private:
    QString name_;
    QString identifier_;
    IconImage icon_;
};
