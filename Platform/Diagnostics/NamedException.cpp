#include "NamedException.h"

NamedException::NamedException(QString name, QString reason, QVariantMap userInfo)
    : name_(std::move(name)), reason_(std::move(reason)), userInfo_(std::move(userInfo)),
      what_((name_ + QStringLiteral(": ") + reason_).toStdString()) {}
