#pragma once

#include "Penmark/Shell/Panels/PMKPanelPickHandler.h"

// The last link of the panel chain: it always picks the digest. Main thread only.
class DigestWireframePicker final : public PMKPanelPickHandler {
public:
    using PMKPanelPickHandler::PMKPanelPickHandler;
    std::shared_ptr<PMKPanelWireframe> handlePickWireframe() const override { return wireframe(); }
};
