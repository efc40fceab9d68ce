#include "Analytics/Window/HiddenDividerSplitter.h"

namespace Analytics {

HiddenDividerSplitter::HiddenDividerSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setHandleWidth(0);
    setChildrenCollapsible(false);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSplitterHandle* HiddenDividerSplitter::createHandle() {
    QSplitterHandle* handle = QSplitter::createHandle();
    handle->setEnabled(false);
    handle->setCursor(Qt::ArrowCursor);
    return handle;
}

} // namespace Analytics
