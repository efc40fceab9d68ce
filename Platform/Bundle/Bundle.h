#pragma once

#include "Platform/Bundle/Infos.h"

// A program's own description: its information list. The program's own bundle (main()) lists the
// constants Penmark was built with (PenmarkBuildInfo.h) under the list's keys. A value; any thread.
class Bundle {
public:
    explicit Bundle(Infos infos);

    // The program's bundle: "CFBundleExecutable", "CFBundleName", "CFBundleShortVersionString",
    // "CFBundleVersion", "SupportEmail", "SupportURL", "PMKUpdateChannelURLRelease" and
    // "PMKUpdateChannelURLBeta", all texts.
    static Bundle main();

    // A copy of the information list.
    Infos infos() const { return infos_; }

private:
    Infos infos_;
};
