#pragma once

#include "Analytics/AppScores/AppScoresViewModel.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class QChart;
class QChartView;

namespace Analytics {

// The line chart of daily totals, with a dot per day over a few dozen days at most, and as many day labels
// as stand whole side by side. Each showing builds the chart anew; a change of the palette (light or dark
// theme) or of the width rebuilds it once, 0.2 seconds after the last change. Main thread only.
class AppScoresViewController : public QWidget {
    Q_OBJECT

public:
    explicit AppScoresViewController(QWidget* parent = nullptr);

    void displayAppScores(const AppScoresViewModel& viewModel);
    QChartView* hostingView() const { return hostingView_; }
    const std::optional<AppScoresViewModel>& cachedViewModel() const { return cachedViewModel_; }
    // Whether a rebuild waits for a change of the palette or of the width to settle.
    bool isSettling() const { return appearanceTimer_.isActive(); }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QChart* makeChart(const AppScoresViewModel& viewModel) const;
    void updateGraphAppearance();

    QChartView* hostingView_;
    QTimer appearanceTimer_;
    std::optional<AppScoresViewModel> cachedViewModel_;
};

} // namespace Analytics
