#pragma once

#include "Platform/Bundle/Infos.h"

#include <QString>

// The program's own resources: its information list is the XML property list compiled in at
// ":/Penmark/Info.plist". Any thread.
class Bundle {
public:
    explicit Bundle(QString infoPlistPath);

    // The program's bundle, over the compiled-in information list.
    static Bundle main();

    // A copy of the information list; an Infos without dictionary when the list is missing or is not
    // a property list holding a dictionary (logged).
    Infos infos() const;

private:
    QString infoPlistPath_;
};
