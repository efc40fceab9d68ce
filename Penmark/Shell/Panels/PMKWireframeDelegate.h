#pragma once

class PMKPanelWireframe;

// Hears that a panel went away. Main thread only.
class PMKWireframeDelegate {
public:
    virtual ~PMKWireframeDelegate() = default;
    virtual void wireframeDidDismiss(PMKPanelWireframe& wireframe) = 0;
};
