#pragma once

#include "Penmark/Shell/Panels/PMKPanelPickHandler.h"

// The head of the chain of panel pickers: the first picker pushed asks first. Main thread only.
class PMKPickActivePanel {
public:
    void pushPanelPicker(std::unique_ptr<PMKPanelPickHandler> picker);
    // The panel the chain picks now; nothing without pickers or when all pass.
    std::shared_ptr<PMKPanelWireframe> activeWireframe() const;
    PMKPanelPickHandler* firstResponder() const { return firstResponder_.get(); }

private:
    std::unique_ptr<PMKPanelPickHandler> firstResponder_;
};
