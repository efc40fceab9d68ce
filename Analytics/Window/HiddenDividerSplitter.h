#pragma once

#include <QSplitter>

namespace Analytics {

// A splitter whose dividers have no thickness and cannot be dragged; its panes share the text background
// of the palette (so the window looks right in light and dark themes). Main thread only.
class HiddenDividerSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit HiddenDividerSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace Analytics
