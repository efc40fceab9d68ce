#pragma once

#include "Penmark/Shell/Panels/PMKPanelWireframe.h"

#include <memory>

// One link of the chain that picks the panel a click opens: it takes the click for its own panel or
// passes it on. A link owns its wireframe and the rest of the chain. Main thread only.
class PMKPanelPickHandler {
public:
    explicit PMKPanelPickHandler(std::shared_ptr<PMKPanelWireframe> wireframe)
        : wireframe_(std::move(wireframe)) {}
    virtual ~PMKPanelPickHandler() = default;

    // The base passes the click on; nothing at the end of the chain.
    virtual std::shared_ptr<PMKPanelWireframe> handlePickWireframe() const;
    // Appends the picker at the end of the chain.
    void appendToChain(std::unique_ptr<PMKPanelPickHandler> picker);

    PMKPanelPickHandler* nextResponder() const { return nextResponder_.get(); }
    const std::shared_ptr<PMKPanelWireframe>& wireframe() const { return wireframe_; }

private:
    std::unique_ptr<PMKPanelPickHandler> nextResponder_;
    std::shared_ptr<PMKPanelWireframe> wireframe_;
};
